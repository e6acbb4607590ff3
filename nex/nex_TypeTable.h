#ifndef NEX_NEX_TYPETABLE_H
#define NEX_NEX_TYPETABLE_H

#include "typ/plintor_api.h"

// Whether an object of type source may be used as one of type target: equal
// codes, or target on source's parent chain (typ_ArchCompTable::IsParent).
PLINTOR_API bool nex_canDynamicCastPtr(unsigned target, unsigned source);
// The same test; when it fails, raises the bad-cast exception ("Bad Cast:
// From `<source>' To '<target>'.") at file and line. Never answers false.
PLINTOR_API bool nex_canDynamicCastRef(unsigned target, unsigned source, char const* file, int line);
// Answers false.
PLINTOR_API bool nex_assertFormalize();

// Registers the facility's ten-row type table under facility 31.
void nex_insertTypeTable();
// Installs the class registrar's class, version and name checks, which
// raise nex_TextException for an absent key.
void nex_installRegistrarChecks();

#endif
