// Read access to a list's header and blocks, for tests of its layout rules.
#ifndef TESTS_COW_LIST_PROBE_H
#define TESTS_COW_LIST_PROBE_H

#include <cstdint>

#include "cow/cow_List.h"

struct cow_ListProbe {
  template <class T>
  static int32_t NumSlots(cow_List<T> const& l) {
    return l.m_NumSlots;
  }
  template <class T>
  static int32_t Shift(cow_List<T> const& l) {
    return l.m_Shift;
  }
  template <class T>
  static int32_t Offset(cow_List<T> const& l) {
    return l.m_Offset;
  }
  template <class T>
  static bool HasTable(cow_List<T> const& l) {
    return l.m_Slots != nullptr;
  }
  template <class T>
  static int32_t ShareCount(cow_List<T> const& l) {
    return *l.m_Counter;
  }
  template <class T>
  static void const* Table(cow_List<T> const& l) {
    return l.m_Slots;
  }
  // The block of element i, and how many tables point at it.
  template <class T>
  static void const* BlockOf(cow_List<T> const& l, int i) {
    return l.m_Slots[(l.m_Offset + i) >> l.m_Shift];
  }
  template <class T>
  static int32_t BlockShares(cow_List<T> const& l, int i) {
    return l.m_Slots[(l.m_Offset + i) >> l.m_Shift]->m_RefCount;
  }
  // Blocks present in the table.
  template <class T>
  static int BlockCount(cow_List<T> const& l) {
    int n = 0;
    for (int32_t s = 0; s < l.m_NumSlots; ++s) n += l.m_Slots[s] != nullptr;
    return n;
  }
};

#endif
