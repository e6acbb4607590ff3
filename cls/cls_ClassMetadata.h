#ifndef CLS_CLS_CLASSMETADATA_H
#define CLS_CLS_CLASSMETADATA_H

#include <cstdint>

#include "cls/cls_AttributeMetadata.h"
#include "cls/cls_CollectionType.h"
#include "cls/cls_FieldHandle.h"
#include "cow/cow_COW.h"
#include "cow/cow_CountedHldBase.h"
#include "cow/cow_Direct.h"
#include "cow/cow_ReleaseHolder.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_ReadVisitor;
class cls_WriteVisitor;

// The pointer type through which a heap copy-on-write holder of any class's
// objects is handed to that class's destructor hook. It is an opaque
// carrier: the pointer's value is the holder's cow_CountedHldBase address,
// and nothing reads or writes through it as a holder of int. Make one with
// cls_ToCowCarrier and turn it back with cls_FromCowCarrier.
typedef cow_COW<int, cow_Direct<int>> cls_CowCarrier;

inline cls_CowCarrier* cls_ToCowCarrier(cow_CountedHldBase* holder) {
  return reinterpret_cast<cls_CowCarrier*>(holder);
}
inline cow_CountedHldBase* cls_FromCowCarrier(cls_CowCarrier* carrier) {
  return reinterpret_cast<cow_CountedHldBase*>(carrier);
}

// Builds an object of a class from a reader; the result is the new object.
typedef void* (*cls_ReaderFn)(cls_ReadVisitor const& visitor);
// Destroys a heap holder of a class's objects handed over as a carrier.
typedef void (*cls_DtorFn)(cls_CowCarrier* holder);

// The destructor hook of a class whose heap holders are of type Holder:
// null does nothing; otherwise one share is dropped and the holder freed.
template <class Holder>
void cls_ReleaseCowHook(cls_CowCarrier* holder) noexcept {
  cow_ReleaseHolder<Holder>(cls_FromCowCarrier(holder));
}

// What a persistent class version tells the storage back end about itself:
// name, class id, version, base class id (1 for none), a reader that
// builds an object from storage, a destructor hook for its holders, an
// extent quantum (4 unless set) and its fields by name.
class PLINTOR_API cls_ClassMetadata : public mem_AllocationOperators {
 public:
  // A base class id equal to the class id is a definition error: it is
  // reported on the error stream and the process ends.
  cls_ClassMetadata(cow_String const& className, uint32_t classId, int32_t version, cls_ReaderFn reader,
                    uint32_t baseClassId);
  cls_ClassMetadata(cls_ClassMetadata const&) = delete;
  cls_ClassMetadata& operator=(cls_ClassMetadata const&) = delete;
  virtual ~cls_ClassMetadata();

  // Writes an object of the class; the base does nothing.
  virtual void DBWrite(void const* object, cls_WriteVisitor const& visitor) const;
  // Destroys and frees an object of the class; the base does nothing.
  virtual void Delete(void* object) const;
  // Hands the holder to the destructor hook; nothing without a hook.
  virtual void DeleteCow(cls_CowCarrier* holder) const;
  // What the reader builds from the visitor; null without a reader.
  virtual void* Ctor(cls_ReadVisitor const& visitor) const;

  // Stores the hook, replacing an earlier one.
  cls_ClassMetadata& AddDtor(cls_DtorFn dtor);
  cls_ClassMetadata& AddTableExtentQuantum(int32_t quantum);
  // Enters the field under its name unless a field of that name is there:
  // the first registration of a name wins.
  cls_ClassMetadata& AddAttribute(cls_FieldHandle const& field, cls_AttributeType type, uint32_t size,
                                  cls_CollectionType collection);
  // The largest field id among the attributes, -1 when there is none.
  int32_t MaxFieldID() const;

  cow_String const& GetClassName() const { return m_ClassName; }
  uint32_t GetClassId() const { return m_ClassId; }
  uint32_t GetBaseClassId() const { return m_BaseClassId; }
  cls_ReaderFn GetReader() const { return m_Reader; }
  cls_DtorFn GetDtor() const { return m_Dtor; }
  int32_t GetExtentQuantum() const { return m_ExtentQuantum; }
  int32_t GetVersion() const { return m_Version; }
  cls_AttributeTree const& GetAttributes() const { return m_Attributes; }

 private:
  cow_String m_ClassName;
  uint32_t m_ClassId;
  uint32_t m_BaseClassId;
  cls_ReaderFn m_Reader;
  cls_DtorFn m_Dtor;
  int32_t m_ExtentQuantum;
  int32_t m_Version;
  cls_AttributeTree m_Attributes;
};

#endif
