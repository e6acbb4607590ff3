#ifndef CLS_CLS_METADATAREGISTRAR_H
#define CLS_CLS_METADATAREGISTRAR_H

#include <cstdint>

#include "cls/cls_ClassRegistrar.h"
#include "cow/cow_List.h"
#include "thr/omi_Singleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Registers one persistent class's metadata in a registrar.
typedef void (*cls_RegistrationFn)(cls_ClassRegistrar& registrar);

// The process's three class registrars and the registration functions that
// can fill further ones. Made by the first Instance() without a lock: the
// first registration must happen during single-threaded start-up, and
// nothing here is guarded afterwards either. cls_finalize destroys it.
//
// Mask bits of a registration: 1 runs the function on registrar 0 and
// remembers it in the first list; 2 runs it on registrar 2 only; 4 runs it
// on registrar 1 and remembers it in the second list.
class PLINTOR_API cls_MetadataRegistrar : public omi_Singleton<cls_MetadataRegistrar>,
                                          public mem_AllocationOperators {
 public:
  enum : uint32_t { e_Registrar0 = 1, e_Registrar2 = 2, e_Registrar1 = 4 };
  enum { e_RegistrarCount = 3 };

  // In this order: bit 1 remembers fn in the first list and runs it on
  // registrar 0; bit 2 runs it on registrar 2; bit 4 remembers it in the
  // second list and runs it on registrar 1. A function handed in twice is
  // remembered twice.
  void initClassMetadata(cls_RegistrationFn fn, uint32_t mask);
  // Replays on target, in the order remembered, the first list when bit 1
  // is set, then the second when bit 4 is set. A null target throws
  // std::invalid_argument.
  void initMetadata(cls_ClassRegistrar* target, uint32_t mask) const;

  // Registrar 0, 1 or 2; another index throws std::out_of_range.
  cls_ClassRegistrar& GetRegistrar(int index);
  cls_ClassRegistrar const& GetRegistrar(int index) const;

 private:
  friend class omi_Singleton<cls_MetadataRegistrar>;
  friend class omi_SingletonBase<cls_MetadataRegistrar>;

  cls_MetadataRegistrar();
  // Destroys the second list, the first, then registrars 2, 1 and 0.
  ~cls_MetadataRegistrar();

  cls_ClassRegistrar m_Registrar0;
  cls_ClassRegistrar m_Registrar1;
  cls_ClassRegistrar m_Registrar2;
  cow_List<cls_RegistrationFn> m_RememberedA;
  cow_List<cls_RegistrationFn> m_RememberedB;
};

extern template class omi_SingletonBase<cls_MetadataRegistrar>;
extern template class omi_Singleton<cls_MetadataRegistrar>;

#endif
