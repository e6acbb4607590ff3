/*
 * Brings the exception classes into service and takes them out again, with typ_BeginInitialize and
 * typ_BeginFinalize deciding from the use counts whether a call does any work. Setup installs the
 * registrar checks and the type table, then registers the metadata of each class, and last creates
 * the out-of-memory texts.
 */
#include "nex/nex_initialize.h"

#include "cls/cls_MetadataRegistrar.h"
#include "nex/nex_AssertException.h"
#include "nex/nex_BadCastException.h"
#include "nex/nex_CommandException.h"
#include "nex/nex_Exception.h"
#include "nex/nex_ExitException.h"
#include "nex/nex_InvalidObjException.h"
#include "nex/nex_OutOfMemoryException.h"
#include "nex/nex_SystemErrorException.h"
#include "nex/nex_TextException.h"
#include "nex/nex_TypeTable.h"
#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

void nex_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  nex_installRegistrarChecks();
  // Comes before the metadata, so that a failing check can already look up the names of these
  // classes.
  nex_insertTypeTable();
  cls_MetadataRegistrar& registrar = cls_MetadataRegistrar::Instance();
  uint32_t const mask = cls_MetadataRegistrar::e_Registrar2;
  registrar.initClassMetadata(&nex_AssertException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_BadCastException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_CommandException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_Exception::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_ExitException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_OutOfMemoryException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_InvalidObjException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_SystemErrorException::InitClassMetadata, mask);
  registrar.initClassMetadata(&nex_TextException::InitClassMetadata, mask);
  // Until this has run, an out-of-memory exception reports an empty text.
  nex_OutOfMemoryException::CreateMessages();
}

// The registrar checks stay installed and the type table registered.
void nex_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  // From here on out-of-memory exceptions report an empty text again.
  nex_OutOfMemoryException::FreeMessages();
}

void nex_formalize() {}
