/*
 * Keeps class metadata in three indexes: by class id and version, by class id for the latest
 * version, and from class name to class id. Register fills them together and holds the metadata
 * through counted handles. ConstGet, GetClassMetadata and GetClassID first call a check function,
 * if one is set, and search afterwards, so the search sees whatever the check has changed. The
 * walks up the base classes use the latest version of each class and call no check.
 */
#include "cls/cls_ClassRegistrar.h"

#include <stdexcept>
#include <string>

#include "plat/plat_Environment.h"
#include "vessik/aio_cerr.h"

OMI_BTREE_INSTANCE(template, , uint32_t, cls_ClassMetadataHld)
OMI_BTREE_INSTANCE(template, , cls_CIDVersion, cls_ClassMetadataHld)

namespace {

// These functions are shared by all registrars in the process; null means no check. Each receives
// the registrar that is being asked.
cls_ClassCheckFn s_ClassCheck = nullptr;
cls_ClassVersionCheckFn s_ClassVersionCheck = nullptr;
cls_ClassNameCheckFn s_ClassNameCheck = nullptr;

[[noreturn]] void ThrowAbsent(uint32_t classId) {
  throw std::out_of_range("cls_ClassRegistrar: class id " + std::to_string(classId) + " is not registered");
}

[[noreturn]] void ThrowAbsent(uint32_t classId, int32_t version) {
  throw std::out_of_range("cls_ClassRegistrar: class id " + std::to_string(classId) + " version " +
                          std::to_string(version) + " is not registered");
}

}  // namespace

void cls_setClassCheck(cls_ClassCheckFn check) { s_ClassCheck = check; }
void cls_setClassVersionCheck(cls_ClassVersionCheckFn check) { s_ClassVersionCheck = check; }
void cls_setClassNameCheck(cls_ClassNameCheckFn check) { s_ClassNameCheck = check; }

cls_ClassRegistrar::cls_ClassRegistrar() = default;
cls_ClassRegistrar::~cls_ClassRegistrar() = default;

cls_ClassMetadata& cls_ClassRegistrar::CreateClassMD(cow_String const& className, uint32_t classId,
                                                     int32_t version, cls_ReaderFn reader,
                                                     uint32_t baseClassId) {
  // Register owns the new metadata from the call on, also when it throws.
  return Register(new cls_ClassMetadata(className, classId, version, reader, baseClassId));
}

// The metadata must be allocated with new and must not be null. Callers go on with the returned
// reference, since the object passed in may already be deleted when the class version was known
// before.
cls_ClassMetadata& cls_ClassRegistrar::AddClassMD(cls_ClassMetadata* metadata) { return Register(metadata); }

cls_ClassMetadata& cls_ClassRegistrar::Register(cls_ClassMetadata* metadata) {
  // From here on the holder owns the metadata, also when an index throws;
  // should the holder's count not be allocated, the metadata goes here.
  cls_ClassMetadataHld holder = [metadata] {
    try {
      return cls_ClassMetadataHld(metadata);
    } catch (...) {
      delete metadata;
      throw;
    }
  }();
  uint32_t const classId = metadata->GetClassId();
  int32_t const version = metadata->GetVersion();
  cls_CIDVersion const key{classId, version};

  // A new class's name goes in on a shared copy of the name index, which
  // replaces the index once nothing can fail any more; the version index
  // loses the key again when the latest index cannot take it. So a failed
  // registration leaves the three indexes as they were.
  cls_ClassMetadata const* const latest = FindLatest(classId);
  cow_Btree<cow_String, uint32_t> names(m_Names);
  // A name that is already taken keeps its first class id.
  if (!latest) names.InsertUnlessMember(metadata->GetClassName(), classId);

  // Insert adds nothing when the class version is there already.
  bool const inserted = m_Versions.Insert(key, holder);
  if (!latest) {
    try {
      m_Latest.Insert(classId, holder);
    } catch (...) {
      if (inserted) m_Versions.Remove(key);
      throw;
    }
    m_Names = names;
  } else if (version > latest->GetVersion()) {
    // Only a higher version replaces the latest one: after version 2, version 3 moves the entry,
    // while version 1 goes into the version index alone.
    m_Latest.Get(classId) = holder;
  }

  // The warning about a repeated registration appears only where this environment variable is set;
  // the registration has the same result either way.
  if (!inserted && plat_getEnvironment("FENMAR_SITE")) {
    aio_cerr.print("WARNING: Metadata for class ")
        .print(metadata->GetClassName().c_str())
        .print(" version ")
        .print_int(version)
        .print(" has been initialized more than once.\n");
  }

  // For a repeated class version this is the metadata registered first; the new one is deleted
  // with the holder on return.
  return *m_Versions.ConstGet(key).GetPtr();
}

// An absent id gives an empty handle and so null, which the callers test for.
cls_ClassMetadata const* cls_ClassRegistrar::FindLatest(uint32_t classId) const {
  return m_Latest.ConstGet(classId).GetPtr();
}

bool cls_ClassRegistrar::ClassIsPresent(uint32_t const& classId) const { return m_Latest.IsMember(classId); }

bool cls_ClassRegistrar::ClassVersionIsPresent(uint32_t classId, int32_t version) const {
  return m_Versions.IsMember(cls_CIDVersion{classId, version});
}

bool cls_ClassRegistrar::ClassNameIsPresent(cow_String const& name) const { return m_Names.ConstFind(name); }

// Throws out_of_range when the id is still unknown after the check has run.
cls_ClassMetadata const& cls_ClassRegistrar::ConstGet(uint32_t const& classId) const {
  if (s_ClassCheck) s_ClassCheck(*this, classId);
  cls_ClassMetadata const* md = FindLatest(classId);
  if (!md) ThrowAbsent(classId);
  return *md;
}

// The version must match exactly; for the nearest one, ask GetFirstClassVersionNumberGREQ or
// GetPreviousClassVersionNumber first.
cls_ClassMetadata const& cls_ClassRegistrar::GetClassMetadata(uint32_t classId, int32_t version) const {
  if (s_ClassVersionCheck) s_ClassVersionCheck(*this, classId, version);
  cls_ClassMetadata const* md = m_Versions.ConstGet(cls_CIDVersion{classId, version}).GetPtr();
  if (!md) ThrowAbsent(classId, version);
  return *md;
}

// An unknown name gives 0 and no exception, unlike the lookups by id.
uint32_t cls_ClassRegistrar::GetClassID(cow_String const& name) const {
  if (s_ClassNameCheck) s_ClassNameCheck(*this, name);
  auto const* node = m_Names.ConstFind(name);
  return node ? node->ConstGetValue() : 0;
}

int32_t cls_ClassRegistrar::GetLastClassVersionNumber(uint32_t const& classId) const {
  return ConstGet(classId).GetVersion();
}

// The version index keeps greater keys on the left: a node's right subtree
// holds the smaller keys.
int32_t cls_ClassRegistrar::GetFirstClassVersionNumberGREQ(uint32_t const& classId, int32_t version) const {
  cls_CIDVersion const target{classId, version};
  cls_VersionIndex::Node const* best = nullptr;
  for (cls_VersionIndex::Node const* n = m_Versions.Root(); n;) {
    if (n->Key().Compare(target) >= 0) {
      best = n;
      n = n->Right();
    } else {
      n = n->Left();
    }
  }
  // The nearest key may belong to another class, so the class id has to be compared before the
  // version counts.
  return best && best->Key().m_ClassId == classId ? best->Key().m_Version : -1;
}

// The mirror image: finds the greatest key below the target, going left after each hit. With
// versions 1, 3 and 5, asking for 3 gives 1, and asking for 1 gives -1.
int32_t cls_ClassRegistrar::GetPreviousClassVersionNumber(uint32_t const& classId, int32_t version) const {
  cls_CIDVersion const target{classId, version};
  cls_VersionIndex::Node const* best = nullptr;
  for (cls_VersionIndex::Node const* n = m_Versions.Root(); n;) {
    if (n->Key().Compare(target) < 0) {
      best = n;
      n = n->Left();
    } else {
      n = n->Right();
    }
  }
  return best && best->Key().m_ClassId == classId ? best->Key().m_Version : -1;
}

// An id counts as its own ancestor, even when it is not registered.
bool cls_ClassRegistrar::InheritanceCheck(uint32_t const& classId, uint32_t const& ancestorId) const {
  if (classId == ancestorId) return true;
  uint32_t current = classId;
  // A chain without a loop has no more steps than there are classes, so this bound ends the walk
  // even if the base ids form a ring.
  for (int steps = m_Latest.Count(); steps > 0; --steps) {
    cls_ClassMetadata const* md = FindLatest(current);
    if (!md) return false;
    current = md->GetBaseClassId();
    if (current == ancestorId) return true;
  }
  return false;
}

// Hands the holder to the nearest class, going up from classId, that has a destructor function.
// The walk stops at id 1 without looking it up. False means no function was called and the holder
// is untouched.
bool cls_ClassRegistrar::DeleteCow(uint32_t classId, cls_CowCarrier* holder) const {
  uint32_t current = classId;
  for (int steps = m_Latest.Count(); steps > 0 && current != 1; --steps) {
    cls_ClassMetadata const* md = FindLatest(current);
    if (!md) return false;
    if (md->GetDtor()) {
      md->DeleteCow(holder);
      return true;
    }
    current = md->GetBaseClassId();
  }
  return false;
}

// Only enters the name in the name index, unless it is there already; the metadata indexes stay as
// they are.
void cls_ClassRegistrar::DeleteClass(cow_String const& name, uint32_t classId) {
  m_Names.InsertUnlessMember(name, classId);
}

// Lists one handle per class, for its latest version; the handles share the metadata with the
// registrar.
cls_ClassMetadataList cls_ClassRegistrar::GetMDList() const {
  cls_ClassMetadataList list(cow_ListWithHint, m_Latest.Count());
  cls_LatestIndexIterator it(m_Latest);
  for (it.First(); !it.IsDone(); it.Next()) list.Append(it.CurrentValue());
  return list;
}

cls_ClassMetadataList cls_ClassRegistrar::GetHistoryMDList() const {
  cls_ClassMetadataList list(cow_ListWithHint, m_Versions.Count());
  // Greater keys come first in this index, so the walk from last to first lists the versions in
  // rising order.
  cls_VersionIndexIterator it(m_Versions);
  for (it.Last(); !it.IsDone(); it.Prev()) list.Append(it.CurrentValue());
  return list;
}
