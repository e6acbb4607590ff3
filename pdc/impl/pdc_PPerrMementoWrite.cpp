/*
 * Prints an object's fields as indented text instead of storing them. A writer for a registered
 * class prints a header when built, the fields as the write calls come in, and the closing ">>"
 * when destroyed. Nested objects, lists, maps and agents get writers of their own on the same
 * printer, so the output nests properly only if each child is destroyed before its parent prints
 * again. A base class part goes through a writer without header or footer, so its fields appear
 * inside the block of the derived object.
 */
#include "pdc/pdc_PPerrMementoWrite.h"

#include <cstdio>
#include <cstring>

#include "cls/cls_ClassRegistrar.h"
#include "pdc/pdc_PPerrAgentBlob.h"
#include "pdc/pdc_PPerrAgentListFloat.h"
#include "pdc/pdc_PPerrAgentListInt.h"
#include "pdc/pdc_PPerrWriteListObj.h"
#include "pdc/pdc_PPerrWriteListPrim.h"
#include "pdc/pdc_PPerrWriteMapInt2Obj.h"
#include "pdc/pdc_PPerrWriteMapInt2Prim.h"
#include "pdc/pdc_PPerrWriteMapString2Obj.h"
#include "pdc/pdc_PPerrWriteMapString2Prim.h"
#include "pdc/pdc_print.h"
#include "pnt/pnt_debugPrint.h"

namespace {

// The class whose own text fields are not printed.
constexpr char kUserDataClass[] = "bas_UserData";

}  // namespace

// A null printer selects the debug printer, so m_Printer is not null afterwards and can be handed
// on to children. A registered class opens its block here; the destructor closes it.
pdc_PPerrMementoWrite::pdc_PPerrMementoWrite(cls_ClassRegistrar const& registrar, unsigned classId,
                                             pnt_PrettyPrint* printer)
    : m_ClassId(classId),
      m_Registrar(&registrar),
      m_Printer(printer ? printer : &pnt_debugPrint()),
      m_IsBasePart(false),
      m_SuppressText(false) {
  // An unregistered class gets no header and no indentation, yet its fields still print; under a
  // parent, a first plain field follows the parent's field name on the same line.
  if (!m_Registrar->ClassIsPresent(m_ClassId)) return;
  cow_String const& name = m_Registrar->ConstGet(m_ClassId).GetClassName();
  *m_Printer << pnt_PrettyPrint::NewLine << "<< CLASS NAME: " << name.c_str() << pnt_PrettyPrint::NewLine
             << pnt_PrettyPrint::Indent;
  // Compared up to and with the terminating NUL.
  m_SuppressText = std::strcmp(name.c_str(), kUserDataClass) == 0;
}

// The unnamed bool only tells this constructor from the one above. m_SuppressText stays false, so
// text fields of a base part print even when the derived class is bas_UserData.
pdc_PPerrMementoWrite::pdc_PPerrMementoWrite(cls_ClassRegistrar const& registrar, unsigned baseClassId,
                                             pnt_PrettyPrint& printer, bool)
    : m_ClassId(baseClassId), m_Registrar(&registrar), m_Printer(&printer), m_IsBasePart(true), m_SuppressText(false) {}

pdc_PPerrMementoWrite::~pdc_PPerrMementoWrite() {
  // Must mirror the constructors: only a writer that indented may unindent. The class is looked up
  // again, so its registration has to stay unchanged while the writer lives, or the indentation
  // drifts.
  if (m_IsBasePart || !m_Registrar->ClassIsPresent(m_ClassId)) return;
  pdc_closeBlock(*m_Printer, ">>");
}

// Leaves the line open; the caller adds the value and ends the line.
void pdc_PPerrMementoWrite::PrintName(cls_FieldHandle const& field) {
  *m_Printer << field.GetName().c_str() << ": ";
}

// For values the printer can stream as they are. Strings and chars go through the pdc_print
// helpers instead, which make escape characters visible.
template <class T>
void pdc_PPerrMementoWrite::PrintField(cls_FieldHandle const& field, T const& value) {
  PrintName(field);
  *m_Printer << value << pnt_PrettyPrint::NewLine;
}

int pdc_PPerrMementoWrite::FieldIsPresent(cls_FieldHandle const&) { return 1; }

// The object pointer is dropped and a null holder passed on; MakeWriteObj reads neither the holder
// nor the uid.
cls_MementoWrite* pdc_PPerrMementoWrite::MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId,
                                                             cls_Uid const& uid, void const*) {
  return MakeWriteObj(field, classId, uid, nullptr);
}

cls_MementoWrite* pdc_PPerrMementoWrite::MakeWriteObj(cls_FieldHandle const& field, unsigned classId,
                                                      cls_Uid const&, Holder const*) {
  // The name goes out first because the child's constructor prints its header at once.
  PrintName(field);
  return new pdc_PPerrMementoWrite(*m_Registrar, classId, m_Printer);
}

cls_MementoWrite* pdc_PPerrMementoWrite::MakeBaseWriteObj(unsigned baseClassId, cls_Uid const&) {
  // Hands on the same printer and prints no field name, so the base fields join the block already
  // open.
  return new pdc_PPerrMementoWrite(*m_Registrar, baseClassId, *m_Printer, true);
}

void pdc_PPerrMementoWrite::WriteNull(cls_FieldHandle const& field) {
  PrintName(field);
  *m_Printer << "NULL" << pnt_PrettyPrint::NewLine;
}

void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, cow_String const& value) {
  // Leaves out the name as well as the value, so a suppressed field produces no line at all. The
  // other Write overloads do not test the flag.
  if (m_SuppressText) return;
  PrintName(field);
  pdc_printText(*m_Printer, value);
  *m_Printer << pnt_PrettyPrint::NewLine;
}

void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, double const& value) { PrintField(field, value); }
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, float const& value) { PrintField(field, value); }
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, unsigned int const& value) {
  PrintField(field, value);
}
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, int const& value) { PrintField(field, value); }
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, unsigned short const& value) {
  PrintField(field, value);
}
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, short const& value) { PrintField(field, value); }
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, unsigned char const& value) {
  PrintField(field, value);
}

void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, char const& value) {
  PrintName(field);
  // Not done by PrintField, because an escape character has to come out as visible text.
  pdc_printChar(*m_Printer, value);
  *m_Printer << pnt_PrettyPrint::NewLine;
}

// A field prints a bool as a number, not as the printer's T or F.
void pdc_PPerrMementoWrite::Write(cls_FieldHandle const& field, bool const& value) {
  PrintField(field, int(value));
}

void pdc_PPerrMementoWrite::WriteEnum(cls_FieldHandle const& field, int const& value) { PrintField(field, value); }

// Receives no field, so no name is printed here; the list writer's constructor opens its bracket
// on a new line.
cls_WriteListObj* pdc_PPerrMementoWrite::MakeWriteListObj(int count) {
  return new pdc_PPerrWriteListObj(*m_Registrar, count, *m_Printer);
}

cls_WriteMapInt2Obj* pdc_PPerrMementoWrite::MakeWriteMapInt2Obj() {
  return new pdc_PPerrWriteMapInt2Obj(*m_Registrar, *m_Printer);
}

void* pdc_PPerrMementoWrite::Slot20() { return nullptr; }

cls_WriteMapString2Obj* pdc_PPerrMementoWrite::MakeWriteMapString2Obj() {
  return new pdc_PPerrWriteMapString2Obj(*m_Registrar, *m_Printer);
}

// The pointer parameter is unnamed and never read; its type alone selects the overload, and with
// it the element type. The same holds for the map and agent factories below.
cls_WriteListPrim<bool>* pdc_PPerrMementoWrite::MakeWriteListPrim(bool*, int valuesPerRow) {
  return new pdc_PPerrWriteListPrim<bool>(*m_Printer, valuesPerRow);
}
cls_WriteListPrim<cow_String>* pdc_PPerrMementoWrite::MakeWriteListPrim(cow_String*, int valuesPerRow) {
  return new pdc_PPerrWriteListPrim<cow_String>(*m_Printer, valuesPerRow);
}
cls_WriteListPrim<float>* pdc_PPerrMementoWrite::MakeWriteListPrim(float*, int valuesPerRow) {
  return new pdc_PPerrWriteListPrim<float>(*m_Printer, valuesPerRow);
}
cls_WriteListPrim<double>* pdc_PPerrMementoWrite::MakeWriteListPrim(double*, int valuesPerRow) {
  return new pdc_PPerrWriteListPrim<double>(*m_Printer, valuesPerRow);
}
cls_WriteListPrim<unsigned int>* pdc_PPerrMementoWrite::MakeWriteListPrim(unsigned int*, int valuesPerRow) {
  return new pdc_PPerrWriteListPrim<unsigned int>(*m_Printer, valuesPerRow);
}
cls_WriteListPrim<int>* pdc_PPerrMementoWrite::MakeWriteListPrim(int*, int valuesPerRow) {
  return new pdc_PPerrWriteListPrim<int>(*m_Printer, valuesPerRow);
}

cls_WriteMapInt2Prim<unsigned int>* pdc_PPerrMementoWrite::MakeWriteMapInt2Prim(unsigned int*) {
  return new pdc_PPerrWriteMapInt2Prim<unsigned int>(*m_Printer);
}
cls_WriteMapInt2Prim<cow_String>* pdc_PPerrMementoWrite::MakeWriteMapInt2Prim(cow_String*) {
  return new pdc_PPerrWriteMapInt2Prim<cow_String>(*m_Printer);
}
cls_WriteMapInt2Prim<int>* pdc_PPerrMementoWrite::MakeWriteMapInt2Prim(int*) {
  return new pdc_PPerrWriteMapInt2Prim<int>(*m_Printer);
}
cls_WriteMapInt2Prim<float>* pdc_PPerrMementoWrite::MakeWriteMapInt2Prim(float*) {
  return new pdc_PPerrWriteMapInt2Prim<float>(*m_Printer);
}
cls_WriteMapInt2Prim<double>* pdc_PPerrMementoWrite::MakeWriteMapInt2Prim(double*) {
  return new pdc_PPerrWriteMapInt2Prim<double>(*m_Printer);
}

// No writer stands behind these slots; they answer null whatever the argument.
void* pdc_PPerrMementoWrite::Slot33(uintptr_t) { return nullptr; }
void* pdc_PPerrMementoWrite::Slot34(uintptr_t) { return nullptr; }
void* pdc_PPerrMementoWrite::Slot35(uintptr_t) { return nullptr; }
void* pdc_PPerrMementoWrite::Slot36(uintptr_t) { return nullptr; }
void* pdc_PPerrMementoWrite::Slot37(uintptr_t) { return nullptr; }
void* pdc_PPerrMementoWrite::Slot38(uintptr_t) { return nullptr; }

cls_WriteMapString2Prim<unsigned int>* pdc_PPerrMementoWrite::MakeWriteMapString2Prim(unsigned int*) {
  return new pdc_PPerrWriteMapString2Prim<unsigned int>(*m_Printer);
}
cls_WriteMapString2Prim<cow_String>* pdc_PPerrMementoWrite::MakeWriteMapString2Prim(cow_String*) {
  return new pdc_PPerrWriteMapString2Prim<cow_String>(*m_Printer);
}
cls_WriteMapString2Prim<int>* pdc_PPerrMementoWrite::MakeWriteMapString2Prim(int*) {
  return new pdc_PPerrWriteMapString2Prim<int>(*m_Printer);
}
cls_WriteMapString2Prim<float>* pdc_PPerrMementoWrite::MakeWriteMapString2Prim(float*) {
  return new pdc_PPerrWriteMapString2Prim<float>(*m_Printer);
}
cls_WriteMapString2Prim<double>* pdc_PPerrMementoWrite::MakeWriteMapString2Prim(double*) {
  return new pdc_PPerrWriteMapString2Prim<double>(*m_Printer);
}

void* pdc_PPerrMementoWrite::Slot44() { return nullptr; }
void* pdc_PPerrMementoWrite::Slot45() { return nullptr; }
void* pdc_PPerrMementoWrite::Slot46() { return nullptr; }

// Only float and int lists have an agent; for bool, double and cow_String the answer is null,
// which a caller must expect. The int argument is ignored.
cls_AgentListPrim<bool>* pdc_PPerrMementoWrite::MakeAgentListPrim(bool*, int) { return nullptr; }
cls_AgentListPrim<double>* pdc_PPerrMementoWrite::MakeAgentListPrim(double*, int) { return nullptr; }
cls_AgentListPrim<float>* pdc_PPerrMementoWrite::MakeAgentListPrim(float*, int) {
  return new pdc_PPerrAgentListFloat(*m_Printer);
}
cls_AgentListPrim<int>* pdc_PPerrMementoWrite::MakeAgentListPrim(int*, int) {
  return new pdc_PPerrAgentListInt(*m_Printer);
}
cls_AgentListPrim<cow_String>* pdc_PPerrMementoWrite::MakeAgentListPrim(cow_String*, int) { return nullptr; }

void* pdc_PPerrMementoWrite::Slot52(uintptr_t) { return nullptr; }

cls_AgentBlob* pdc_PPerrMementoWrite::MakeAgentBlob() { return new pdc_PPerrAgentBlob(*m_Printer); }

// A mismatch is only reported on stderr: the printer's output is untouched and the caller gets no
// result, so writing can go on.
void pdc_PPerrMementoWrite::CheckCollectionType(cls_CollectionType expected, cow_String const& fieldName) {
  // Tested before ConstGet, which needs a registered id. The id prints in hexadecimal without a
  // prefix, so 0x1f0002 reads 1f0002.
  if (!m_Registrar->ClassIsPresent(m_ClassId)) {
    std::fprintf(stderr, "class not registered  %x \n", m_ClassId);
    return;
  }
  // A field without an attribute reads as the default one, collection 0.
  cls_CollectionType const have = m_Registrar->ConstGet(m_ClassId).GetAttributes().ConstGet(fieldName).GetCollection();
  if (cls_CollectionsMatch(have, expected)) return;
  std::fprintf(stderr, "Error in collections types have: %d looking for: %d %s\n", int(have), int(expected),
               fieldName.c_str());
}
