/*
 * Holds the program's identity: compiled-in version numbers plus a product name and an executable
 * name set at run time. VersionNumber formats the constants, and Title joins product, number and,
 * in development mode, the build text. The product and executable queries compare the stored names
 * exactly, so their answers depend on the setters having run first.
 */
#include "utl/utl_Version.h"

#include "plat/plat_Environment.h"
#include "utl/utl_FilePath.h"

// Emits the singleton's code here; utl_finalize calls the base's Finalize to end the instance.
template class omi_SingletonBase<utl_Version>;
template class omi_Singleton<utl_Version>;

namespace {

// The build.
constexpr int s_Major = 6;
constexpr int s_Minor = 8;
constexpr int s_Update = 1;
constexpr int s_Year = 2008;
constexpr utl_VersionTypeEnum s_BuildType = utl_GenMaintRelease;

// The text that marks a release type after the dash of a version number, and whether that type has
// debug information enabled.
struct ReleaseType {
  char const* m_Text;
  bool m_DebugInfo;
};

// By type value; 6 is not a type.
constexpr ReleaseType s_ReleaseTypes[] = {
    {"", true},    {"DEV", true}, {"", false},   {"IP", false}, {"MNT", true},
    {"PR", false}, {"", false},   {"EFR", true}, {"PF", false}, {"EF", false},
};

// An unset variable and an empty one give the same empty string.
cow_String Variable(char const* name) {
  std::optional<std::string> const value = plat_getEnvironment(name);
  return value ? cow_String(value->data(), static_cast<int32_t>(value->size())) : cow_String();
}

}  // namespace

// Development mode needs the exact value "TRUE" and is read once, here; later changes to the
// variable have no effect on this object.
utl_Version::utl_Version()
    : m_Type(s_BuildType),
      m_ProductName("Fenmar"),
      m_DevelopmentMode(plat_getEnvironment("FENMAR_DEVL_MODE") == std::optional<std::string>("TRUE")) {}

utl_Version::~utl_Version() {}

void utl_Version::SetProductName(cow_String const& name) { m_ProductName = name; }

void utl_Version::SetProductZEL() { m_ProductName = "Fenmar/ZEL"; }

void utl_Version::SetProductViewer() { m_ProductName = "Fenmar/Viewer"; }

void utl_Version::SetExecutableName(utl_FilePath const& path) { m_ExecutableName = path.BaseName(); }

bool utl_Version::IsProductZEL() const { return m_ProductName == "Fenmar/ZEL"; }

bool utl_Version::IsProductViewer() const { return m_ProductName == "Fenmar/Viewer"; }

// False until SetExecutableName has stored a name.
bool utl_Version::InFenmarKernel() const { return m_ExecutableName == "FNMzelK" || m_ExecutableName == "FNMvwrK"; }

bool utl_Version::InFenmarGui() const { return m_ExecutableName == "FNMzelG" || m_ExecutableName == "FNMvwrG"; }

int utl_Version::MajorVersion() const { return s_Major; }

int utl_Version::MinorVersion() const { return s_Minor; }

int utl_Version::UpdateVersion() const { return s_Update; }

int utl_Version::CopyrightYear() const { return s_Year; }

// Follows the compiled-in build type, not m_Type.
bool utl_Version::GetDebugInfoEnabledForVersionType() const { return s_ReleaseTypes[s_BuildType].m_DebugInfo; }

cow_String utl_Version::PythonVersion() const { return "2.4.3"; }

cow_String utl_Version::FoxVersion() const { return "1.0"; }

// Empty unless the product name is currently the ZEL one.
cow_String utl_Version::GevrinVersion() const { return IsProductZEL() ? cow_String("12.0") : cow_String(); }

cow_String utl_Version::Sequence() const { return Variable("FENMAR_SEQ"); }

// Builds "major.minor-" and a tail chosen by type: 6, 8, 1 give "6.8-1" for utl_GenMaintRelease
// and "6.8-DEV" when the table text is "DEV". The extra text is used just for intermediate
// releases and prereleases.
cow_String utl_Version::VersionNumberFromValues(int major, int minor, int update, utl_VersionTypeEnum type,
                                                char const* extra) const {
  cow_String text(major);
  text += ".";
  text += cow_String(minor);
  text += "-";
  // The range check keeps a stray enum value from indexing past the table's ten entries.
  char const* const typeText = type >= 0 && type <= 9 ? s_ReleaseTypes[type].m_Text : "";
  switch (type) {
    case utl_DevelopmentRelease:
    case utl_MaintenanceRelease:
    case utl_ExtendedDevelopment:
      text += typeText;
      break;
    case utl_GenMaintRelease:
      text += cow_String(update);
      break;
    case utl_IntermediateRelease:
    case utl_Prerelease:
      text += typeText;
      text += cow_String(update);
      text += extra;
      break;
    case utl_ExtendedPrerelease:
    case utl_ExtendedRelease:
      text += typeText;
      text += cow_String(update);
      break;
    default:
      break;
  }
  return text;
}

cow_String utl_Version::VersionNumber() const { return VersionNumberFromValues(s_Major, s_Minor, s_Update, m_Type, ""); }

cow_String utl_Version::Title(bool withBuildText) const {
  cow_String title = m_ProductName;
  title += " Version ";
  title += VersionNumber();
  if (m_DevelopmentMode && withBuildText) {
    title += ", ";
    title += BuildText();
  }
  return title;
}

// Describes the build from FENMAR_SEQ and WORK, read anew on every call in development mode. For
// the sequence "abcde12345 xyz" the date is "12345" and the label "xyz", giving "Snapshot: xyz (
// 12345 )".
cow_String utl_Version::BuildText() const {
  if (!m_DevelopmentMode) return cow_String();
  cow_String const sequence = Sequence();
  // Sequences of ten characters or fewer yield no date.
  cow_String const date = sequence.Length() > 10 ? sequence.Substring(5, 5) : cow_String();
  int32_t const blank = sequence.find(" ");
  // A find result at or past the length means no blank, hence no label.
  cow_String const label = blank < sequence.Length() ? sequence.Substring(blank + 1, cow_String::All) : cow_String();
  cow_String text;
  // WORK takes precedence once set, even to an empty value, and the date is then left out.
  if (std::optional<std::string> const work = plat_getEnvironment("WORK")) {
    text = "Work: ";
    text += utl_FilePath(cow_String(work->c_str()), cow_String()).BaseName();
    if (!label.IsEmpty()) {
      text += " (";
      text += label;
      text += ")";
    }
    return text;
  }
  if (!label.IsEmpty()) {
    text = "Snapshot: ";
    text += label;
  }
  if (!date.IsEmpty()) {
    text += " ( ";
    text += date;
    text += " )";
  }
  return text;
}
