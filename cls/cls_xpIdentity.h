#ifndef CLS_CLS_XPIDENTITY_H
#define CLS_CLS_XPIDENTITY_H

#include "cls/cls_Uid.h"

// The identity part of an exchange value: its uid and, for the write-back
// layout, the address of an outside uid that receives the value's identity
// when the value is destroyed. Copies share the uid's catalog entry and copy
// the address; assignment is member-wise.
template <bool WriteBack>
struct cls_xpIdentity {
  cls_xpIdentity() = default;
  explicit cls_xpIdentity(cls_Uid const& uid) : m_Uid(uid) {}
  // The plain layout has no outside uid.
  void SetUidOut(cls_Uid*) noexcept {}
  cls_Uid* GetUidOut() const noexcept { return nullptr; }

  cls_Uid m_Uid;
};

template <>
struct cls_xpIdentity<true> {
  cls_xpIdentity() : m_Uid(), m_UidOut(nullptr) {}
  explicit cls_xpIdentity(cls_Uid const& uid) : m_Uid(uid), m_UidOut(nullptr) {}
  cls_xpIdentity(cls_xpIdentity const&) = default;
  cls_xpIdentity& operator=(cls_xpIdentity const&) = default;
  // Every copy that goes reports once.
  ~cls_xpIdentity() {
    if (m_UidOut) *m_UidOut = m_Uid;
  }
  void SetUidOut(cls_Uid* out) noexcept { m_UidOut = out; }
  cls_Uid* GetUidOut() const noexcept { return m_UidOut; }

  cls_Uid m_Uid;
  cls_Uid* m_UidOut;
};

#endif
