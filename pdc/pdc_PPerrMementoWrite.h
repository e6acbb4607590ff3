#ifndef PDC_PDC_PPERRMEMENTOWRITE_H
#define PDC_PDC_PPERRMEMENTOWRITE_H

#include "cls/cls_MementoWrite.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class pnt_PrettyPrint;

// A memento that prints the object written to it, as indented text, on a
// pretty printer instead of storing it. A host prints a registered object
// by building a root cls_WriteVisitor over a new writer for the object's
// class and calling the object's DBWrite with it; the visitor deletes the
// writer, which closes the printout:
//
//   << CLASS NAME: the class name
//     field: value
//     object field: (the nested object's printout)
//   >>
//
// The fields of a base-class part print in place, without a header or a
// trailer of their own. A writer of an unregistered class prints its fields
// without header and trailer. Every nested writer, collection writer and
// agent prints on the same printer and looks up in the same registrar.
//
// Of a class named exactly "bas_UserData" the writer leaves out the class's
// own cow_String fields, nothing else: its base part, nested objects and
// collections print in full. It is no privacy filter.
//
// The registrar and the printer are kept by address and must outlive the
// writer and everything it hands out.
class PLINTOR_API pdc_PPerrMementoWrite : public cls_MementoWrite {
 public:
  // Prints the header when the class is registered. A null printer selects
  // pnt_debugPrint(), the process-wide printer on the error stream, which
  // has no lock: callers that may print from several threads serialise
  // their use of it.
  pdc_PPerrMementoWrite(cls_ClassRegistrar const& registrar, unsigned classId, pnt_PrettyPrint* printer);
  pdc_PPerrMementoWrite(pdc_PPerrMementoWrite const&) = delete;
  pdc_PPerrMementoWrite& operator=(pdc_PPerrMementoWrite const&) = delete;
  // Prints the trailer, unless this writes a base-class part or the class is
  // not registered.
  ~pdc_PPerrMementoWrite() override;

  // 1.
  int FieldIsPresent(cls_FieldHandle const& field) override;
  // MakeWriteObj without a holder.
  cls_MementoWrite* MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                        void const* object) override;
  // Prints "name: "; the new writer of the field's class prints the rest.
  cls_MementoWrite* MakeWriteObj(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                 Holder const* holder) override;
  // A writer that prints the base class's fields in place.
  cls_MementoWrite* MakeBaseWriteObj(unsigned baseClassId, cls_Uid const& uid) override;
  // "name: NULL".
  void WriteNull(cls_FieldHandle const& field) override;
  // "name: value", one line each. A bool prints as 0 or 1.
  void Write(cls_FieldHandle const& field, cow_String const& value) override;
  void Write(cls_FieldHandle const& field, double const& value) override;
  void Write(cls_FieldHandle const& field, float const& value) override;
  void Write(cls_FieldHandle const& field, unsigned int const& value) override;
  void Write(cls_FieldHandle const& field, int const& value) override;
  void Write(cls_FieldHandle const& field, unsigned short const& value) override;
  void Write(cls_FieldHandle const& field, short const& value) override;
  void Write(cls_FieldHandle const& field, unsigned char const& value) override;
  void Write(cls_FieldHandle const& field, char const& value) override;
  void Write(cls_FieldHandle const& field, bool const& value) override;
  // As an int.
  void WriteEnum(cls_FieldHandle const& field, int const& value) override;
  cls_WriteListObj* MakeWriteListObj(int count) override;
  cls_WriteMapInt2Obj* MakeWriteMapInt2Obj() override;
  void* Slot20() override;
  cls_WriteMapString2Obj* MakeWriteMapString2Obj() override;
  cls_WriteListPrim<bool>* MakeWriteListPrim(bool* tag, int valuesPerRow) override;
  cls_WriteListPrim<cow_String>* MakeWriteListPrim(cow_String* tag, int valuesPerRow) override;
  cls_WriteListPrim<float>* MakeWriteListPrim(float* tag, int valuesPerRow) override;
  cls_WriteListPrim<double>* MakeWriteListPrim(double* tag, int valuesPerRow) override;
  cls_WriteListPrim<unsigned int>* MakeWriteListPrim(unsigned int* tag, int valuesPerRow) override;
  cls_WriteListPrim<int>* MakeWriteListPrim(int* tag, int valuesPerRow) override;
  cls_WriteMapInt2Prim<unsigned int>* MakeWriteMapInt2Prim(unsigned int* tag) override;
  cls_WriteMapInt2Prim<cow_String>* MakeWriteMapInt2Prim(cow_String* tag) override;
  cls_WriteMapInt2Prim<int>* MakeWriteMapInt2Prim(int* tag) override;
  cls_WriteMapInt2Prim<float>* MakeWriteMapInt2Prim(float* tag) override;
  cls_WriteMapInt2Prim<double>* MakeWriteMapInt2Prim(double* tag) override;
  void* Slot33(uintptr_t word) override;
  void* Slot34(uintptr_t word) override;
  void* Slot35(uintptr_t word) override;
  void* Slot36(uintptr_t word) override;
  void* Slot37(uintptr_t word) override;
  void* Slot38(uintptr_t word) override;
  cls_WriteMapString2Prim<unsigned int>* MakeWriteMapString2Prim(unsigned int* tag) override;
  cls_WriteMapString2Prim<cow_String>* MakeWriteMapString2Prim(cow_String* tag) override;
  cls_WriteMapString2Prim<int>* MakeWriteMapString2Prim(int* tag) override;
  cls_WriteMapString2Prim<float>* MakeWriteMapString2Prim(float* tag) override;
  cls_WriteMapString2Prim<double>* MakeWriteMapString2Prim(double* tag) override;
  void* Slot44() override;
  void* Slot45() override;
  void* Slot46() override;
  // Agents of float and int arrays print a marker; the other types get none
  // (null).
  cls_AgentListPrim<bool>* MakeAgentListPrim(bool* tag, int count) override;
  cls_AgentListPrim<double>* MakeAgentListPrim(double* tag, int count) override;
  cls_AgentListPrim<float>* MakeAgentListPrim(float* tag, int count) override;
  cls_AgentListPrim<int>* MakeAgentListPrim(int* tag, int count) override;
  cls_AgentListPrim<cow_String>* MakeAgentListPrim(cow_String* tag, int count) override;
  void* Slot52(uintptr_t word) override;
  cls_AgentBlob* MakeAgentBlob() override;
  // Reports on stderr, not on the printer, a field whose registered
  // collection code does not match the expected one, and a writer of an
  // unregistered class.
  void CheckCollectionType(cls_CollectionType expected, cow_String const& fieldName) override;

 private:
  // A writer of a base-class part: no header, no trailer, and its class's
  // cow_String fields always print. The bool only tells this constructor
  // apart.
  PLINTOR_HIDDEN pdc_PPerrMementoWrite(cls_ClassRegistrar const& registrar, unsigned baseClassId,
                                       pnt_PrettyPrint& printer, bool);

  // "name: ".
  PLINTOR_HIDDEN void PrintName(cls_FieldHandle const& field);
  // "name: value" and a forced break.
  template <class T>
  PLINTOR_HIDDEN void PrintField(cls_FieldHandle const& field, T const& value);

  unsigned m_ClassId;
  cls_ClassRegistrar const* m_Registrar;
  pnt_PrettyPrint* m_Printer;
  bool m_IsBasePart;
  bool m_SuppressText;
};

#endif
