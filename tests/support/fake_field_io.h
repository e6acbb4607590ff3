#ifndef TESTS_SUPPORT_FAKE_FIELD_IO_H
#define TESTS_SUPPORT_FAKE_FIELD_IO_H

// Storing one persistent object in the recording back end as the object
// held in the root record's field "err" (id 0), and building it back from
// there through the metadata of the process's registrar 2.

#include <cstdint>
#include <string>
#include <vector>

#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"

inline cls_FieldHandle const& fake_ObjectField() {
  static cls_FieldHandle const field("err", 0);
  return field;
}

inline cls_ClassRegistrar& fake_Registrar() { return cls_MetadataRegistrar::Instance().GetRegistrar(2); }

template <class T>
void fake_WriteAsField(fake_Store& store, T const& object) {
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_WriteVisitor field(root, fake_ObjectField(), nullptr, &object);
  object.DBWrite(field);
}

// A new object of the class, or null when its metadata has no reader.
inline void* fake_ReadAsField(fake_Store& store, uint32_t classId) {
  cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
  cls_ReadVisitor field(root, fake_ObjectField());
  return fake_Registrar().ConstGet(classId).Ctor(field);
}

// The lines, each ending with a line feed: a log compared whole.
inline std::string fake_Joined(std::vector<std::string> const& lines) {
  std::string out;
  for (auto const& l : lines) out += l + "\n";
  return out;
}

#endif
