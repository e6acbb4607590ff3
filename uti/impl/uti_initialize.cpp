#include "uti/uti_initialize.h"

#include <cstdint>

#include "cls/cls_MetadataRegistrar.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_Entry.h"
#include "typ/typ_UseCount.h"
#include "uti/uti_CmdFailedException.h"
#include "uti/uti_Coord3D.h"
#include "uti/uti_CoordCont3D.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_InterruptedException.h"
#include "uti/uti_OdmException.h"
#include "uti/uti_PreCheckFileException.h"
#include "uti/uti_WebBrowser.h"
#include "uti/uti_XypException.h"

static int s_UseCount = 0;

// The type table of facility 2; row r has the type code 0x20000 + r. Rows 0
// to 24 are unnamed placeholders. Row 30 has no class: its code is reserved.
static typ_Entry const s_TypeTable[34] = {
    {0, 1, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {0, 0, nullptr},
    {2, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {0, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {2, 0, nullptr},
    {4, 0x1f0003, "uti_IOErrorException"},
    {4, 0x1f0001, "uti_CmdFailedException"},
    {4, 0x1f0001, "uti_InterruptedException"},
    {7, 1, "uti_Coord3D"},
    {7, 1, "uti_CoordCont3D"},
    {7, 1, "uti_1DArrayListCoord"},
    {4, 0x1f0003, "uti_XypException"},
    {4, 0x1f0003, "uti_OdmException"},
    {4, 0x20019, "uti_PreCheckFileException"},
};

// A later first initialise, after the last finalise, registers again: the
// table replaces itself and the registrar keeps the metadata it holds.
void uti_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  typ_ArchCompTable::InsertEntry(2, typ_ArchCompEntry(s_TypeTable, 34));
  cls_MetadataRegistrar& registrar = cls_MetadataRegistrar::Instance();
  uint32_t const mask = cls_MetadataRegistrar::e_Registrar2;
  registrar.initClassMetadata(&uti_IOErrorException::InitClassMetadata, mask);
  registrar.initClassMetadata(&uti_OdmException::InitClassMetadata, mask);
  registrar.initClassMetadata(&uti_XypException::InitClassMetadata, mask);
  registrar.initClassMetadata(&uti_CmdFailedException::InitClassMetadata, mask);
  registrar.initClassMetadata(&uti_InterruptedException::InitClassMetadata, mask);
  registrar.initClassMetadata(&uti_PreCheckFileException::InitClassMetadata, mask);
  registrar.initClassMetadata(&uti_Coord3D::InitializeMetadata,
                              cls_MetadataRegistrar::e_Registrar2 | cls_MetadataRegistrar::e_Registrar1);
  registrar.initClassMetadata(&uti_CoordCont3D::InitializeMetadata, cls_MetadataRegistrar::e_Registrar0 |
                                                                        cls_MetadataRegistrar::e_Registrar2 |
                                                                        cls_MetadataRegistrar::e_Registrar1);
}

// The type table and the metadata stay registered.
void uti_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  // Deleting the browser removes its redirect page; a later Instance()
  // makes and searches a new one.
  delete uti_WebBrowser::s_Instance;
  uti_WebBrowser::s_Instance = nullptr;
}

void uti_formalize() {}
