/*
 * Holds three class registrars and runs registration functions on those that a mask selects.
 * Functions for registrars 0 and 1 are also remembered, so that initMetadata can later run them
 * again on a registrar of the caller's.
 */
#include "cls/cls_MetadataRegistrar.h"

#include <stdexcept>

#include "cow/cow_ListBlock.h"
#include "cow/cow_ListIter.h"

template class omi_SingletonBase<cls_MetadataRegistrar>;
template class omi_Singleton<cls_MetadataRegistrar>;

// The remembered-function lists are used here only.
COW_LIST_INSTANCE(template, , cls_RegistrationFn)

namespace {

// Runs every function of a snapshot of the list, so functions that register
// more while they run do not disturb the walk.
void Replay(cow_List<cls_RegistrationFn> const& remembered, cls_ClassRegistrar& target) {
  cow_List<cls_RegistrationFn> const functions(remembered);
  for (int i = 0; i < functions.Length(); ++i) functions.ConstGet(i)(target);
}

}  // namespace

cls_MetadataRegistrar::cls_MetadataRegistrar() = default;
cls_MetadataRegistrar::~cls_MetadataRegistrar() = default;

// A function runs once for each registrar its mask selects, so it must work with any target it is
// given.
void cls_MetadataRegistrar::initClassMetadata(cls_RegistrationFn fn, uint32_t mask) {
  if (!fn) throw std::invalid_argument("cls_MetadataRegistrar::initClassMetadata: null registration function");
  if (mask & e_Registrar0) {
    m_RememberedA.Append(fn);
    fn(m_Registrar0);
  }
  // Registrar 2 keeps no list, so its functions cannot be replayed.
  if (mask & e_Registrar2) fn(m_Registrar2);
  if (mask & e_Registrar1) {
    m_RememberedB.Append(fn);
    fn(m_Registrar1);
  }
}

// With both bits set, a function remembered in both lists runs twice on the target, where the
// second registration of a class version adds nothing.
void cls_MetadataRegistrar::initMetadata(cls_ClassRegistrar* target, uint32_t mask) const {
  if (!target) throw std::invalid_argument("cls_MetadataRegistrar::initMetadata: null target registrar");
  if (mask & e_Registrar0) Replay(m_RememberedA, *target);
  if (mask & e_Registrar1) Replay(m_RememberedB, *target);
}

cls_ClassRegistrar& cls_MetadataRegistrar::GetRegistrar(int index) {
  // Casting const away is sound because this overload runs only on an object that is not const.
  return const_cast<cls_ClassRegistrar&>(static_cast<cls_MetadataRegistrar const*>(this)->GetRegistrar(index));
}

cls_ClassRegistrar const& cls_MetadataRegistrar::GetRegistrar(int index) const {
  switch (index) {
    case 0:
      return m_Registrar0;
    case 1:
      return m_Registrar1;
    case 2:
      return m_Registrar2;
  }
  throw std::out_of_range("cls_MetadataRegistrar::GetRegistrar: index must be 0, 1 or 2");
}
