#ifndef MRM_MRM_IPAIR_H
#define MRM_MRM_IPAIR_H

#include "typ/omi_Btree.h"

// Two ints, as a tree value.
struct mrm_IPair {
  mrm_IPair() : m_First(-1), m_Second(-1) {}
  mrm_IPair(int first, int second) : m_First(first), m_Second(second) {}

  bool operator==(mrm_IPair const& other) const { return m_First == other.m_First && m_Second == other.m_Second; }

  int m_First;
  int m_Second;
};

// Lookups of absent keys yield (-1, -1).
template <>
struct omi_BtreeNullValue<mrm_IPair> {
  static mrm_IPair Get() { return mrm_IPair(-1, -1); }
};

#endif
