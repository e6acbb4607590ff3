// typ_DebugFlags: ParseDebugFlags, SetDebugFlags and the lookups by name and
// by number, against a model of the level table and of the list rules.
//
// Input: two facility names that are given free numbers for the run, then
// operations until the end, each an operation byte and its arguments:
//   0 parse  <text>          1 set  <name> <4-byte level>
//   2 level of <name>        3 level and name of <4-byte number>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "typ/typ_DebugFlags.h"

namespace {

constexpr unsigned kCount = typ_DebugFlags::e_FacilityCount;
constexpr size_t kMaxParsed = typ_DebugFlags::e_MaxParsedLength;

// The table as the library should hold it.
struct Model {
  std::vector<std::string> m_Names;  // "" where a number has no name
  std::vector<bool> m_Named;
  std::vector<int> m_Levels;

  Model() : m_Names(kCount), m_Named(kCount, false), m_Levels(kCount, 0) {
    for (unsigned i = 0; i < kCount; ++i) {
      char const* name = typ_DebugFlags::GetDebugFacilityName(i);
      m_Named[i] = name != nullptr;
      if (name) m_Names[i] = name;
      m_Levels[i] = typ_DebugFlags::GetDebugFlags(i);
    }
  }

  // The first number with that name; an empty name names nothing.
  int Find(std::string const& name) const {
    if (name.empty()) return -1;
    for (unsigned i = 0; i < kCount; ++i)
      if (m_Named[i] && m_Names[i] == name) return static_cast<int>(i);
    return -1;
  }

  bool Set(std::string const& name, int level) {
    int const i = Find(name);
    if (i < 0) return false;
    m_Levels[i] = level;
    return true;
  }

  // The list split at ',' (a final ',' ends the list); each item name=digits.
  bool Parse(std::string const& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start < text.size()) {
      size_t const comma = text.find(',', start);
      items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    bool result = true;
    for (std::string const& item : items) {
      size_t const eq = item.find('=');
      if (eq == std::string::npos) return false;
      std::string const name = item.substr(0, eq), digits = item.substr(eq + 1);
      if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
      // Beyond int: more than ten significant digits, or ten above INT_MAX.
      size_t const lead = digits.find_first_not_of('0');
      std::string const significant = lead == std::string::npos ? "" : digits.substr(lead);
      bool const too_big = significant.size() > 10 || (significant.size() == 10 && significant > "2147483647");
      if (name.size() > kMaxParsed || digits.size() > kMaxParsed || too_big) {
        result = false;
        continue;
      }
      if (!Set(name, significant.empty() ? 0 : std::stoi(significant))) result = false;
    }
    return result;
  }

  void CheckTable() const {
    for (unsigned i = 0; i < kCount; ++i) PLINTOR_FUZZ_CHECK(typ_DebugFlags::GetDebugFlags(i) == m_Levels[i]);
  }
};

// Gives a name a free number for the run and takes it back after.
class ExtraName {
 public:
  ExtraName(std::string const& name, unsigned wanted) : m_Text(name) {
    for (unsigned i = wanted % kCount, n = 0; n < kCount; i = (i + 1) % kCount, ++n) {
      if (!typ_DebugFlags::facNames[i]) {
        m_Index = static_cast<int>(i);
        typ_DebugFlags::facNames[i] = m_Text.c_str();
        return;
      }
    }
  }
  ~ExtraName() {
    if (m_Index >= 0) typ_DebugFlags::facNames[m_Index] = nullptr;
  }
  ExtraName(ExtraName const&) = delete;
  ExtraName& operator=(ExtraName const&) = delete;

 private:
  std::string m_Text;
  int m_Index = -1;
};

}  // namespace

int plintor_fuzz_debug_flags(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  unsigned const first_slot = static_cast<unsigned>(in.Number(kCount - 1));
  std::string const first_name = in.Text();
  ExtraName const first(first_name, first_slot);
  unsigned const second_slot = static_cast<unsigned>(in.Number(kCount - 1));
  std::string const second_name = in.Text();
  ExtraName const second(second_name, second_slot);

  Model model;
  while (!in.AtEnd()) {
    switch (in.Byte() % 4) {
      case 0: {
        std::string const text = in.Text();
        PLINTOR_FUZZ_CHECK(typ_DebugFlags::ParseDebugFlags(text.c_str()) == model.Parse(text));
        model.CheckTable();
        break;
      }
      case 1: {
        std::string const name = in.Text();
        int const level = static_cast<int>(static_cast<uint32_t>(in.Number(UINT32_MAX)));
        PLINTOR_FUZZ_CHECK(typ_DebugFlags::SetDebugFlags(name.c_str(), level) == model.Set(name, level));
        model.CheckTable();
        break;
      }
      case 2: {
        std::string const name = in.Text();
        int const i = model.Find(name);
        PLINTOR_FUZZ_CHECK(typ_DebugFlags::GetDebugFlags(name.c_str()) == (i < 0 ? 0 : model.m_Levels[i]));
        break;
      }
      default: {
        unsigned const index = static_cast<unsigned>(in.Number(UINT32_MAX));
        bool const known = index < kCount;
        PLINTOR_FUZZ_CHECK(typ_DebugFlags::GetDebugFlags(index) == (known ? model.m_Levels[index] : 0));
        char const* name = typ_DebugFlags::GetDebugFacilityName(index);
        PLINTOR_FUZZ_CHECK((name != nullptr) == (known && model.m_Named[index]));
        if (name) PLINTOR_FUZZ_CHECK(model.m_Names[index] == name);
        break;
      }
    }
  }
  PLINTOR_FUZZ_CHECK(typ_DebugFlags::ParseDebugFlags(nullptr));
  PLINTOR_FUZZ_CHECK(!typ_DebugFlags::SetDebugFlags(nullptr, 1) && typ_DebugFlags::GetDebugFlags(nullptr) == 0);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_debug_flags)
