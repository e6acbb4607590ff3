#ifndef CLS_CLS_CIDVERSION_H
#define CLS_CLS_CIDVERSION_H

#include <cstdint>

#include "typ/omi_Btree.h"

// Key of one class version: class id, then version.
struct cls_CIDVersion {
  uint32_t m_ClassId;
  int32_t m_Version;

  // -1, 0 or 1: class ids compared unsigned first, then versions signed.
  int Compare(cls_CIDVersion const& other) const {
    if (m_ClassId != other.m_ClassId) return m_ClassId < other.m_ClassId ? -1 : 1;
    if (m_Version != other.m_Version) return m_Version < other.m_Version ? -1 : 1;
    return 0;
  }
};

// The version index compares the node key with the sought one, so its
// in-order walk lists the highest class id, and within it the highest
// version, first.
template <>
struct omi_BtreeKeyOrder<cls_CIDVersion> {
  static int Compare(cls_CIDVersion const& nodeKey, cls_CIDVersion const& key) { return nodeKey.Compare(key); }
};

#endif
