#ifndef UTL_UTL_VERSION_H
#define UTL_UTL_VERSION_H

#include "cow/cow_String.h"
#include "thr/omi_Singleton.h"
#include "typ/plintor_api.h"

class utl_FilePath;

// The release types; the text each gives version numbers is in brackets.
enum utl_VersionTypeEnum {
  utl_CustomRelease = 0,            // ()
  utl_DevelopmentRelease = 1,       // (DEV)
  utl_GenMaintRelease = 2,          // ()
  utl_IntermediateRelease = 3,      // (IP)
  utl_MaintenanceRelease = 4,       // (MNT)
  utl_Prerelease = 5,               // (PR)
  utl_ExtendedDevelopment = 7,      // (EFR)
  utl_ExtendedPrerelease = 8,       // (PF)
  utl_ExtendedRelease = 9           // (EF)
};

// Which product of the family runs and which release it is. The host sets
// the product and executable names at start-up, before other threads read
// them; the rest is fixed by the build, apart from the development mode,
// which "FENMAR_DEVL_MODE" set to exactly "TRUE" turns on when the record
// is created (it is read then only). utl_finalize deletes the record; the
// next Instance() makes a fresh one.
class PLINTOR_API utl_Version : public omi_Singleton<utl_Version> {
 public:
  void SetProductName(cow_String const& name);
  // "Fenmar/ZEL" and "Fenmar/Viewer".
  void SetProductZEL();
  void SetProductViewer();
  // The path's base name: its file name without the extension.
  void SetExecutableName(utl_FilePath const& path);

  cow_String ProductName() const { return m_ProductName; }
  cow_String ExecutableName() const { return m_ExecutableName; }
  bool IsProductZEL() const;
  bool IsProductViewer() const;
  // Running as FNMzelK or FNMvwrK; as FNMzelG or FNMvwrG.
  bool InFenmarKernel() const;
  bool InFenmarGui() const;

  int MajorVersion() const;
  int MinorVersion() const;
  int UpdateVersion() const;
  int CopyrightYear() const;

  bool CustomRelease() const { return m_Type == utl_CustomRelease; }
  bool DevelopmentRelease() const { return m_Type == utl_DevelopmentRelease; }
  bool GenMaintRelease() const { return m_Type == utl_GenMaintRelease; }
  bool IntermediateRelease() const { return m_Type == utl_IntermediateRelease; }
  bool MaintenanceRelease() const { return m_Type == utl_MaintenanceRelease; }
  bool Prerelease() const { return m_Type == utl_Prerelease; }
  bool ExtendedDevelopment() const { return m_Type == utl_ExtendedDevelopment; }
  bool ExtendedPrerelease() const { return m_Type == utl_ExtendedPrerelease; }
  bool ExtendedRelease() const { return m_Type == utl_ExtendedRelease; }

  // Whether the build's own release type carries debug information.
  bool GetDebugInfoEnabledForVersionType() const;

  cow_String PythonVersion() const;
  cow_String FoxVersion() const;
  // The geometry kernel's version, for the ZEL product only; else empty.
  cow_String GevrinVersion() const;
  // "FENMAR_SEQ", or empty when it is not set.
  cow_String Sequence() const;

  // "<major>.<minor>-" and then by type: nothing (0 and above 9), the
  // type's text (1, 4, 7), the update (2), the type's text and the update
  // (8, 9), or the type's text, the update and extra (3, 5).
  cow_String VersionNumberFromValues(int major, int minor, int update, utl_VersionTypeEnum type,
                                     char const* extra) const;
  // This build's: "6.8-1".
  cow_String VersionNumber() const;
  // "<product> Version <number>", and in development mode, when
  // withBuildText, ", " and the build text.
  cow_String Title(bool withBuildText) const;
  // Empty outside development mode. With "WORK" set: "Work: " and the base
  // name of that path, then " (<label>)" when the sequence has a label (all
  // after its first blank). Otherwise "Snapshot: <label>" when there is a
  // label, then " ( <date> )" when the sequence is longer than 10
  // characters (the date is its characters 5 to 9).
  cow_String BuildText() const;

 private:
  friend class omi_Singleton<utl_Version>;
  friend class omi_SingletonBase<utl_Version>;
  utl_Version();
  ~utl_Version();

  utl_VersionTypeEnum m_Type;
  cow_String m_ProductName;
  cow_String m_ExecutableName;
  bool m_DevelopmentMode;
};

extern template class omi_SingletonBase<utl_Version>;
extern template class omi_Singleton<utl_Version>;

#endif
