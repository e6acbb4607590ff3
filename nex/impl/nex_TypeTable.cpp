/*
 * Places the exception classes in the type system and turns failed casts and failed metadata
 * lookups into exceptions. Parentage and class names both come from typ_ArchCompTable, so
 * nex_insertTypeTable has to run before these classes can be cast or named in a message.
 */
#include "nex/nex_TypeTable.h"

#include "cls/cls_ClassRegistrar.h"
#include "cow/cow_String.h"
#include "nex/nex_BadCastException.h"
#include "nex/nex_TextException.h"
#include "typ/atr_TranslateFormat.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_Entry.h"

// The row index is the low half of a class id, and 31, under which the table is inserted, the high
// half: nex_AssertException has id 0x1f0004, which is 31 * 65536 + 4, and sits in row 4. The
// second number is the parent's id; 0x1f0001 is row 1, nex_Exception. Moving a row would break the
// match with TypeId.
static typ_Entry const s_TypeTable[10] = {
    {0, 1, nullptr},
    {4, 1, "nex_Exception"},
    {4, 0x1f0001, "nex_TextException"},
    {4, 0x1f0001, "nex_CommandException"},
    {4, 0x1f0001, "nex_AssertException"},
    {4, 0x1f0001, "nex_BadCastException"},
    {4, 0x1f0001, "nex_ExitException"},
    {4, 0x1f0001, "nex_InvalidObjException"},
    {4, 0x1f0001, "nex_SystemErrorException"},
    {4, 0x1f0001, "nex_OutOfMemoryException"},
};

void nex_insertTypeTable() { typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry(s_TypeTable, 10)); }

bool nex_canDynamicCastPtr(unsigned target, unsigned source) {
  // Note the swap: IsParent takes the source first.
  return typ_ArchCompTable::IsParent(source, target);
}

bool nex_canDynamicCastRef(unsigned target, unsigned source, char const* file, int line) {
  if (nex_canDynamicCastPtr(target, source)) return true;
  // A failed cast leaves by exception, with the caller's file and line, so false is never
  // returned.
  nex_BadCastException(atr_TranslateFormat("Bad Cast: From `%s' To '%s'.", typ_ArchCompTable::GetName(source),
                                           typ_ArchCompTable::GetName(target)))
      .Throw(file, line);
}

bool nex_assertFormalize() { return false; }

static void ClassCheck(cls_ClassRegistrar const& registrar, uint32_t const& classId) {
  if (registrar.ClassIsPresent(classId)) return;
  // The place recorded is this source, not the code that asked for the class.
  nex_TextException(atr_TranslateFormat("cls_ClassRegistrar::ConstGet failed: Class %s is not declared in metadata.",
                                        typ_ArchCompTable::GetName(classId)))
      .Throw(__FILE__, __LINE__);
}

static void ClassVersionCheck(cls_ClassRegistrar const& registrar, uint32_t const& classId, int32_t version) {
  if (registrar.ClassVersionIsPresent(classId, version)) return;
  cow_String number(version);
  nex_TextException(
      atr_TranslateFormat("cls_ClassRegistrar::GetClassMetadata failed: Class %s/Version %d is not declared in "
                          "metadata.",
                          typ_ArchCompTable::GetName(classId), number.c_str()))
      .Throw(__FILE__, __LINE__);
}

static void ClassNameCheck(cls_ClassRegistrar const& registrar, cow_String const& name) {
  if (registrar.ClassNameIsPresent(name)) return;
  nex_TextException(
      atr_TranslateFormat("cls_ClassRegistrar::GetClassID failed: Class ID can't be retrieved from class name %s.",
                          name.c_str()))
      .Throw(__FILE__, __LINE__);
}

// Gives the registrar functions that return quietly on success and throw a nex_TextException
// otherwise.
void nex_installRegistrarChecks() {
  cls_setClassCheck(&ClassCheck);
  cls_setClassVersionCheck(&ClassVersionCheck);
  cls_setClassNameCheck(&ClassNameCheck);
}
