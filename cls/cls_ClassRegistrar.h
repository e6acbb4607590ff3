#ifndef CLS_CLS_CLASSREGISTRAR_H
#define CLS_CLS_CLASSREGISTRAR_H

#include <cstdint>

#include "cls/cls_CIDVersion.h"
#include "cls/cls_ClassMetadata.h"
#include "cls/cls_ClassMetadataHld.h"
#include "cls/cls_ClassMetadataList.h"
#include "cow/cow_Btree.h"
#include "cow/cow_String.h"
#include "typ/omi_Btree.h"
#include "typ/omi_BtreeIterator.h"
#include "typ/plintor_api.h"

// The latest version of each class by class id, walked in ascending order.
typedef omi_Btree<uint32_t, cls_ClassMetadataHld> cls_LatestIndex;
typedef omi_BtreeIterator<uint32_t, cls_ClassMetadataHld> cls_LatestIndexIterator;
// Every registered class version, walked highest key first.
typedef omi_Btree<cls_CIDVersion, cls_ClassMetadataHld> cls_VersionIndex;
typedef omi_BtreeIterator<cls_CIDVersion, cls_ClassMetadataHld> cls_VersionIndexIterator;

OMI_BTREE_INSTANCE(extern template, PLINTOR_API, uint32_t, cls_ClassMetadataHld)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, cls_CIDVersion, cls_ClassMetadataHld)

class cls_ClassRegistrar;

// Checks called before a lookup of a class, a class version or a class
// name; each may throw when the registrar lacks what is asked for.
typedef void (*cls_ClassCheckFn)(cls_ClassRegistrar const& registrar, uint32_t const& classId);
typedef void (*cls_ClassVersionCheckFn)(cls_ClassRegistrar const& registrar, uint32_t const& classId,
                                        int32_t version);
typedef void (*cls_ClassNameCheckFn)(cls_ClassRegistrar const& registrar, cow_String const& name);

// Install a process-wide check, replacing the previous one; null removes it.
// Set at start-up, before lookups run on other threads.
PLINTOR_API void cls_setClassCheck(cls_ClassCheckFn check);
PLINTOR_API void cls_setClassVersionCheck(cls_ClassVersionCheckFn check);
PLINTOR_API void cls_setClassNameCheck(cls_ClassNameCheckFn check);

// The registry of class metadata: the latest version of each class, every
// registered class version and the class id behind each name. It only
// grows, takes no lock and owns the metadata it is given; handed-out lists
// share it.
//
// Lookups of an absent class call the installed check first. When no check
// is installed (or it returns), ConstGet, GetClassMetadata and
// GetLastClassVersionNumber throw std::out_of_range naming the class;
// GetClassID answers 0.
class PLINTOR_API cls_ClassRegistrar : public mem_AllocationOperators {
 public:
  cls_ClassRegistrar();
  cls_ClassRegistrar(cls_ClassRegistrar const&) = delete;
  cls_ClassRegistrar& operator=(cls_ClassRegistrar const&) = delete;
  ~cls_ClassRegistrar();

  // Builds plain metadata from the arguments and registers it.
  cls_ClassMetadata& CreateClassMD(cow_String const& className, uint32_t classId, int32_t version,
                                   cls_ReaderFn reader, uint32_t baseClassId);
  // Registers metadata allocated with new; the registrar takes it over. A
  // class version registered before keeps its first metadata: that is the
  // result, the new one is deleted, and with "FENMAR_SITE" set a warning goes
  // to the error stream. A newer version becomes the class's latest; an
  // older one enters the version index only.
  cls_ClassMetadata& AddClassMD(cls_ClassMetadata* metadata);

  bool ClassIsPresent(uint32_t const& classId) const;
  bool ClassVersionIsPresent(uint32_t classId, int32_t version) const;
  bool ClassNameIsPresent(cow_String const& name) const;

  // The latest version's metadata.
  cls_ClassMetadata const& ConstGet(uint32_t const& classId) const;
  cls_ClassMetadata const& GetClassMetadata(uint32_t classId, int32_t version) const;
  // The class id registered under the name, 0 when there is none.
  uint32_t GetClassID(cow_String const& name) const;
  int32_t GetLastClassVersionNumber(uint32_t const& classId) const;
  // The smallest registered version of the class at or above version, -1
  // when there is none. No check is called.
  int32_t GetFirstClassVersionNumberGREQ(uint32_t const& classId, int32_t version) const;
  // The largest registered version of the class below version, -1 when
  // there is none. No check is called.
  int32_t GetPreviousClassVersionNumber(uint32_t const& classId, int32_t version) const;

  // Whether ancestorId is classId or on its chain of base classes. The walk
  // ends with false at the first unregistered class (base id 1 included) and
  // after as many steps as there are classes, so a looping chain answers
  // false.
  bool InheritanceCheck(uint32_t const& classId, uint32_t const& ancestorId) const;
  // Hands the holder to the destructor hook of the nearest class on the
  // chain from classId that has one, and answers true. False, with nothing
  // touched and no check called, for class id 1, an unregistered class on the
  // way, or a chain that loops.
  bool DeleteCow(uint32_t classId, cls_CowCarrier* holder) const;
  // Enters name -> classId unless the name is already there. Despite its
  // name it removes nothing: a registrar only grows.
  void DeleteClass(cow_String const& name, uint32_t classId);

  // The latest metadata of each class in ascending class-id order.
  cls_ClassMetadataList GetMDList() const;
  // Every registered class version in ascending (class id, version) order.
  cls_ClassMetadataList GetHistoryMDList() const;

 private:
  cls_ClassMetadata& Register(cls_ClassMetadata* metadata);
  // The latest metadata of a registered class, else null; no check.
  cls_ClassMetadata const* FindLatest(uint32_t classId) const;

  cls_LatestIndex m_Latest;
  cls_VersionIndex m_Versions;
  cow_Btree<cow_String, uint32_t> m_Names;
};

#endif
