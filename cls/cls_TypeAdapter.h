#ifndef CLS_CLS_TYPEADAPTER_H
#define CLS_CLS_TYPEADAPTER_H

#include <cstdint>

#include "cls/cls_ClassMetadata.h"
#include "cow/cow_String.h"

// Metadata bound to the class T: the class id is T::TypeId(), DBWrite calls
// T's DBWrite (virtually where T has a virtual one) and Delete deletes a T.
// No reader: for abstract classes, whose objects are never built from
// storage.
template <class T>
class cls_AbsTypeAdapter : public cls_ClassMetadata {
 public:
  cls_AbsTypeAdapter(cow_String const& className, int32_t version, uint32_t baseClassId)
      : cls_ClassMetadata(className, T::TypeId(), version, nullptr, baseClassId) {}
  ~cls_AbsTypeAdapter() override {}

  void DBWrite(void const* object, cls_WriteVisitor const& visitor) const override {
    static_cast<T const*>(object)->DBWrite(visitor);
  }
  // A null object is ignored.
  void Delete(void* object) const override { delete static_cast<T*>(object); }
};

// As cls_AbsTypeAdapter, and Ctor builds a new T with its constructor from
// a reader.
template <class T>
class cls_TypeAdapter : public cls_AbsTypeAdapter<T> {
 public:
  cls_TypeAdapter(cow_String const& className, int32_t version, uint32_t baseClassId)
      : cls_AbsTypeAdapter<T>(className, version, baseClassId) {}
  ~cls_TypeAdapter() override {}

  void* Ctor(cls_ReadVisitor const& visitor) const override { return new T(visitor); }
};

#endif
