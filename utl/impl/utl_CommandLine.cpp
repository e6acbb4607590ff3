/*
 * Keeps the command line as a list of all arguments and a map from option names to values. SetArgs
 * and SetArgsList fill the list, have ReadOptions build the map and then apply the "error" option
 * to the debug flags. The queries look values up under Held, which locks only for the singleton,
 * and hand out unshared copies; the typed getters convert those copies after the lock is released.
 */
#include "utl/utl_CommandLine.h"

#include <climits>

#include "cow/cow_ConstMapIterator.h"
#include "rgx/rgx_funcs.h"
#include "typ/atr_TranslateFormat.h"
#include "typ/typ_DebugFlags.h"
#include "utl/utl_CmdLineArgFormatException.h"
#include "utl/utl_MissingCmdLineArgException.h"
#include "vessik/omi_strtoSizeT.h"

template class thr_GlobalSingletonBase<utl_CommandLine>;
template class thr_GlobalSingleton<utl_CommandLine>;

namespace {

atr_String ToAtr(cow_String const& s) { return atr_String(s.c_str(), s.Length()); }

// A string of its own: string counts are plain integers, so nothing of the
// store is shared with a value that leaves the mutex.
cow_String Unshared(cow_String const& s) { return cow_String(s.c_str(), s.Length()); }

[[noreturn]] void ThrowMissing(cow_String const& name) {
  utl_MissingCmdLineArgException(ToAtr(name)).Throw(__FILE__, __LINE__);
}

// The level of an "error" entry: 1 for an empty value; else the decimal
// number after optional blanks and a sign, as atoi reads it, or 0 when that
// number lies beyond int, so that the entry is skipped.
int DebugLevel(cow_String const& value) {
  if (value.IsEmpty()) return 1;
  char const* p = value.c_str();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool const negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long level = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    level = level * 10 + (*p - '0');
    // Checking after every digit keeps the product far inside long long, however many digits
    // follow.
    if (level > INT_MAX) return 0;
  }
  return negative ? 0 : static_cast<int>(level);
}

}  // namespace

// The base's constructor records the instance being made; the copy's base is
// copied instead, so a copy is never taken for the singleton. The copy owns
// every string it holds, so it may live on another thread than the store.
utl_CommandLine::utl_CommandLine() = default;

utl_CommandLine::utl_CommandLine(utl_CommandLine const& o) : thr_GlobalSingleton<utl_CommandLine>(o) {
  // Keeps the source locked while its map and list are walked; the new object is not yet visible
  // to others and needs no lock.
  Held const held(o);
  cow_ConstMapIterator<cow_String, cow_String> it(o.m_Options);
  for (it.First(); !it.IsDone(); it.Next()) m_Options.Insert(Unshared(it.CurrentKey()), Unshared(it.CurrentValue()));
  for (int i = 0; i < o.m_Args.Length(); ++i) m_Args.Append(Unshared(o.m_Args.ConstGet(i)));
}

utl_CommandLine::~utl_CommandLine() = default;

// Only the singleton is shared through the mutex, so other instances skip it. The decision is
// stored so that the destructor unlocks exactly when the constructor locked.
utl_CommandLine::Held::Held(utl_CommandLine const& store)
    : m_Locked(&store == thr_GlobalSingletonBase<utl_CommandLine>::Instance()) {
  if (m_Locked) utl_CommandLine::Lock();
}

utl_CommandLine::Held::~Held() {
  if (m_Locked) utl_CommandLine::Unlock();
}

bool utl_CommandLine::IsMember(cow_String const& name) const {
  Held const held(*this);
  return m_Options.IsMember(name);
}

int utl_CommandLine::Size() const {
  Held const held(*this);
  return m_Args.Length();
}

cow_String utl_CommandLine::ConstGet(int index) const {
  Held const held(*this);
  // The returned copy is complete before held is destroyed, so the list is not touched after the
  // unlock.
  return Unshared(m_Args.ConstGet(index));
}

// When the option is absent, value is left as it was. An option given without a value is found,
// with an empty string.
bool utl_CommandLine::FindValue(cow_String const& name, cow_String& value) const {
  Held const held(*this);
  cow_String const* found = m_Options.Lookup(name);
  if (!found) return false;
  value = Unshared(*found);
  return true;
}

cow_String utl_CommandLine::ConstGetValue(cow_String const& name) const {
  cow_String value;
  if (!FindValue(name, value)) ThrowMissing(name);
  return value;
}

cow_String utl_CommandLine::ConstGetValue(cow_String const& name, cow_String const& defaultValue) const {
  cow_String value;
  return FindValue(name, value) ? value : defaultValue;
}

// Accepts decimal digits only, so a sign, a blank or a letter raises the format error, as does a
// number above limit. "2147483648" is refused with the limit INT_MAX but accepted with UINT_MAX.
size_t utl_CommandLine::Number(cow_String const& name, cow_String const& value, size_t limit) {
  char const* text = value.c_str();
  bool digits = true;
  for (int32_t i = 0; i < value.Length() && digits; ++i) digits = text[i] >= '0' && text[i] <= '9';
  // Past SIZE_MAX the conversion gives SIZE_MAX, which is beyond any limit.
  size_t const number = digits ? omi_strtoSizeT(text) : 0;
  if (!digits || number > limit)
    utl_CmdLineArgFormatException(ToAtr(name), atr_TranslateFormat("integer")).Throw(__FILE__, __LINE__);
  return number;
}

int utl_CommandLine::ConstGetValueAsInt(cow_String const& name) const {
  return static_cast<int>(Number(name, ConstGetValue(name), INT_MAX));
}

// The default stands in only for an absent option; one that is present with a malformed value
// still throws.
int utl_CommandLine::ConstGetValueAsInt(cow_String const& name, int defaultValue) const {
  cow_String value;
  if (!FindValue(name, value)) return defaultValue;
  return static_cast<int>(Number(name, value, INT_MAX));
}

unsigned int utl_CommandLine::ConstGetValueAsSizeT(cow_String const& name) const {
  return static_cast<unsigned int>(Number(name, ConstGetValue(name), UINT_MAX));
}

unsigned int utl_CommandLine::ConstGetValueAsSizeT(cow_String const& name, unsigned int defaultValue) const {
  cow_String value;
  if (!FindValue(name, value)) return defaultValue;
  return static_cast<unsigned int>(Number(name, value, UINT_MAX));
}

// Splits at commas and then at the first '=' of each piece: "a=1,b,c=x=y" gives a the value "1", b
// an empty value and c the value "x=y". An absent option throws.
cow_Map<cow_String, cow_String> utl_CommandLine::ConstGetValueAsDictionary(cow_String const& name) const {
  cow_List<cow_String> const pieces = rgx_split(",", ConstGetValue(name));
  cow_Map<cow_String, cow_String> dictionary;
  for (int i = 0; i < pieces.Length(); ++i) {
    cow_String const& piece = pieces.ConstGet(i);
    int32_t const equals = piece.find("=");
    if (equals < 0)
      dictionary.Insert(piece, cow_String());
    else
      dictionary.Insert(piece.Substring(0, equals), piece.Substring(equals + 1, piece.Length() - equals - 1));
  }
  return dictionary;
}

// Adds to the arguments already stored, but reads options from the new ones alone, starting at 1
// because argv[0] is the program's name.
void utl_CommandLine::SetArgs(int argc, char const* const* argv) {
  cow_List<cow_String> added;
  for (int i = 0; i < argc; ++i) added.Append(cow_String(argv[i]));
  m_Args.Concatenate(added);
  ReadOptions(added, 1);
  ApplyErrorOption();
}

void utl_CommandLine::SetArgsList(cow_List<cow_String> args) {
  m_Args = args;
  // Reading starts at 0, so the first entry of the list already counts as an argument.
  ReadOptions(args, 0);
  ApplyErrorOption();
}

// An option takes the next argument as its value unless that one starts with '-' too. "-a 1 -b -c
// x y" gives a "1", b an empty value and c "x", while y stays in the argument list alone. A value
// such as -5 is therefore read as an option named "5".
void utl_CommandLine::ReadOptions(cow_List<cow_String> const& args, int first) {
  cow_String pending;
  bool waiting = false;
  int const count = args.Length();
  for (int i = first; i < count; ++i) {
    cow_String const& arg = args.ConstGet(i);
    if (arg.c_str()[0] == '-') {
      if (waiting) m_Options.Insert(pending, cow_String());
      pending = arg.Substring(1, arg.Length() - 1);
      // A dash argument in last place has nothing to wait for and is stored at once, since no
      // later pass would do it.
      waiting = i + 1 < count;
      if (!waiting) m_Options.Insert(pending, cow_String());
    } else if (waiting) {
      m_Options.Insert(pending, arg);
      waiting = false;
    }
  }
}

// With "-error a=2,b" flag a gets level 2 and b level 1; entries with a zero, negative or
// non-numeric level are skipped. The map must be filled before this runs.
void utl_CommandLine::ApplyErrorOption() {
  if (!IsMember("error")) return;
  cow_ConstMapIterator<cow_String, cow_String> it(ConstGetValueAsDictionary("error"));
  for (it.First(); !it.IsDone(); it.Next()) {
    int const level = DebugLevel(it.CurrentValue());
    if (level >= 1) typ_DebugFlags::SetDebugFlags(it.CurrentKey().c_str(), level);
  }
}
