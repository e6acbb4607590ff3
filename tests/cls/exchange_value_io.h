#ifndef TESTS_CLS_EXCHANGE_VALUE_IO_H
#define TESTS_CLS_EXCHANGE_VALUE_IO_H

// Writes an exchange value as the field "value" of the fake store's root
// record and reads it back from there.

#include <string>
#include <utility>
#include <vector>

#include "cls/cls_FieldHandle.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"

inline cls_FieldHandle const& exchange_Field() {
  static cls_FieldHandle const field("value", 5);
  return field;
}

// The record the value wrote, or null when it wrote none.
template <class V>
fake_Record const* exchange_Write(fake_Store& store, V const& value) {
  {
    cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
    cls_WriteVisitor field(root, exchange_Field(), nullptr, &value);
    value.DBWrite(field);
  }
  auto it = store.m_Root.m_Children.find("value");
  return it == store.m_Root.m_Children.end() ? nullptr : it->second.get();
}

// V's read constructor on the field's memento, with the extra arguments.
template <class V, class... Extra>
V exchange_Read(fake_Store& store, Extra... extra) {
  cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
  cls_ReadVisitor field(root, exchange_Field());
  return V(field, extra...);
}

// The logged lines that hold the text.
inline std::vector<std::string> exchange_Lines(fake_Store const& store, std::string const& part) {
  std::vector<std::string> out;
  for (std::string const& line : store.m_Log)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

#endif
