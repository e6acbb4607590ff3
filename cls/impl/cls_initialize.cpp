#include "cls/cls_initialize.h"

#include "cls/cls_ExtQuant.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_Static.h"
#include "cls/cls_Uid.h"
#include "cls/cls_xpString.h"
#include "cls/cls_xpTrString.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_Entry.h"
#include "typ/typ_UseCount.h"

namespace {

int s_UseCount = 0;

constexpr unsigned short kFacility = 35;

// The facility's storage kinds; row r has the type code 35 << 16 | r.
typ_Entry const s_TypeTable[] = {
    {0, 1, nullptr},
    {7, 1, "cls_InternalList"},
    {7, 1, "cls_InternalMap"},
    {7, 1, "cls_InternalCow"},
    {7, 1, "cls_InternalDblCol"},
    {7, 1, "cls_Blob"},
    {7, 1, "cls_Ado"},
    {7, 1, "cls_StdStm"},
};

}  // namespace

void cls_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  typ_ArchCompTable::InsertEntry(kFacility,
                                 typ_ArchCompEntry(s_TypeTable, sizeof(s_TypeTable) / sizeof(s_TypeTable[0])));
  cls_MetadataRegistrar& registrar = cls_MetadataRegistrar::Instance();
  registrar.initClassMetadata(&cls_xpTrString::InitClassMetadata, cls_MetadataRegistrar::e_Registrar2);
  registrar.initClassMetadata(&cls_xpString::InitClassMetadata, cls_MetadataRegistrar::e_Registrar2);
}

// The thread's statics go before its uid pool: their identity returns its
// entry to that pool.
void cls_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  cls_Static::Finalize();
  cls_Uid::FinalizeThreadPool();
  cls_ExtQuant::Finalize();
  cls_MetadataRegistrar::Finalize();
}
