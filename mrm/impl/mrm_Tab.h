#ifndef MRM_IMPL_MRM_TAB_H
#define MRM_IMPL_MRM_TAB_H

#include "vessik/aio_ostream.h"

// An indentation: printing it writes that many spaces (none below 1).
struct mrm_Tab {
  explicit mrm_Tab(int count) : m_Count(count) {}
  int m_Count;
};

inline aio_ostream& operator<<(aio_ostream& os, mrm_Tab tab) {
  for (int i = 0; i < tab.m_Count; ++i) os.put(' ');
  return os;
}

#endif
