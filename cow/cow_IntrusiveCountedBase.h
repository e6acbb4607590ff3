#ifndef COW_COW_INTRUSIVECOUNTEDBASE_H
#define COW_COW_INTRUSIVECOUNTEDBASE_H

#include "typ/plintor_api.h"

// The shared count of an object that carries its counter itself; known here
// only by name.
class cow_Counter;

// Base of objects whose share count lives in a separate counter object that
// the owner attaches. The base only keeps the pointer: it never touches the
// count. A copy starts without a counter, and assignment keeps the target's,
// since a counter belongs to one object.
class cow_IntrusiveCountedBase {
 public:
  cow_IntrusiveCountedBase() noexcept : m_Counter(nullptr) {}
  cow_IntrusiveCountedBase(cow_IntrusiveCountedBase const&) noexcept : m_Counter(nullptr) {}
  cow_IntrusiveCountedBase& operator=(cow_IntrusiveCountedBase const&) noexcept { return *this; }

  // Attaches c. Replacing a different attached counter writes a warning to
  // standard error and attaches c all the same.
  PLINTOR_API void SetCounter(cow_Counter* c);

 protected:
  ~cow_IntrusiveCountedBase() = default;

  cow_Counter* m_Counter;
};

#endif
