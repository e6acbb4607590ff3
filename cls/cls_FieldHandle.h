#ifndef CLS_CLS_FIELDHANDLE_H
#define CLS_CLS_FIELDHANDLE_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Names one persistent field: its number (-1 for a field without one) and
// its name. Copies share the name's text.
class PLINTOR_API cls_FieldHandle {
 public:
  // Id -1, empty name.
  cls_FieldHandle() : m_Id(-1), m_Name() {}
  cls_FieldHandle(char const* name, int32_t id) : m_Id(id), m_Name(name) {}
  cls_FieldHandle(cow_String const& name, int32_t id) : m_Id(id), m_Name(name) {}
  cls_FieldHandle(cls_FieldHandle const& o) = default;
  cls_FieldHandle& operator=(cls_FieldHandle const& o) = default;
  ~cls_FieldHandle() = default;

  int32_t GetId() const { return m_Id; }
  cow_String const& GetName() const { return m_Name; }

 private:
  int32_t m_Id;
  cow_String m_Name;
};

#endif
