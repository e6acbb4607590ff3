/*
 * Stores the counter pointer of an intrusively counted object; replacing a different non-null
 * counter prints an error to stderr, yet the new pointer is stored all the same.
 */
#include "cow/cow_IntrusiveCountedBase.h"

#include <cstdio>

void cow_IntrusiveCountedBase::SetCounter(cow_Counter* c) {
  if (m_Counter && m_Counter != c) std::fprintf(stderr, "ERROR: Resetting counter on cow_IntrusiveCountedBase\n");
  m_Counter = c;
}
