/*
 * Checks how arguments turn into options, what the getters give for present, missing and malformed
 * values, and how the error option sets debug levels. The store is one object shared by the whole
 * process, so table tests call Finalize before each row to start empty, then fill it through
 * utl_CommandLineFiller and query it. The filler keeps two things that the tests compare
 * separately: the plain argument list and the options found in it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "command_line_test_support.h"
#include "cow/cow_ConstMapIterator.h"
#include "typ/typ_DebugFlags.h"
#include "utl/utl_CmdLineArgFormatException.h"
#include "utl/utl_MissingCmdLineArgException.h"

namespace {

using Options = std::map<std::string, std::string>;

// The options the store holds for the names, each present or missing.
Options Present(std::vector<std::string> const& names) {
  // Missing names are left out, so a bare option, which maps to an empty text, stays distinct from
  // an absent one.
  Options out;
  for (std::string const& n : names)
    if (utl_CommandLine::Instance().IsMember(n.c_str()))
      out[n] = utl_CommandLine::Instance().ConstGetValue(n.c_str()).c_str();
  return out;
}

// The size check catches an iterator that visits a key twice, which the std::map would otherwise
// merge silently.
std::map<std::string, std::string> Entries(cow_Map<cow_String, cow_String> const& map) {
  std::map<std::string, std::string> out;
  cow_ConstMapIterator<cow_String, cow_String> it(map);
  for (it.First(); !it.IsDone(); it.Next()) out[it.CurrentKey().c_str()] = it.CurrentValue().c_str();
  EXPECT_EQ(static_cast<int>(out.size()), map.Length());
  return out;
}

struct OptionCase {
  char const* what;
  std::vector<std::string> args;
  // Chooses SetArgsList, where the first element may itself be an option, over SetArgs.
  bool asList;
  Options options;
  // Names that must not have become options.
  std::vector<std::string> absent;
};

using CommandLineOptionRule = CommandLineTest;

TEST_F(CommandLineOptionRule, GivesTheOptionsAndKeepsEveryArgument) {
  // In the first row "-a" takes x. "-b" is followed by another dash word and stays empty, "-c"
  // takes y, and z comes after a value already taken, so it belongs to no option. It still remains
  // in the argument list.
  OptionCase const cases[] = {
      {"a value, a bare option, a value and a stray word",
       {"program", "-a", "x", "-b", "-c", "y", "z"},
       false,
       {{"a", "x"}, {"b", ""}, {"c", "y"}},
       {"x", "y", "z", "program"}},
      {"a negative number starts an option", {"program", "-n", "-5"}, false, {{"n", ""}, {"5", ""}}, {}},
      {"a trailing option", {"program", "-v"}, false, {{"v", ""}}, {}},
      {"the last occurrence wins", {"program", "-a", "1", "-a", "2"}, false, {{"a", "2"}}, {}},
      {"a lone dash is the empty name", {"program", "-", "v"}, false, {{"", "v"}}, {}},
      {"the list's first element is examined", {"-first", "1", "-second"}, true, {{"first", "1"}, {"second", ""}},
       {}},
      {"a list whose first element is a plain word", {"program", "-a", "x"}, true, {{"a", "x"}}, {"program"}},
  };
  for (OptionCase const& c : cases) {
    SCOPED_TRACE(c.what);
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
    if (c.asList)
      utl_CommandLineFiller::SetArgsList(c.args);
    else
      utl_CommandLineFiller::SetArgs(c.args);
    std::vector<std::string> names;
    for (auto const& [name, value] : c.options) names.push_back(name);
    // Present asks only for the names it gets, so an unwanted option is noticed only if the row
    // lists it as absent.
    names.insert(names.end(), c.absent.begin(), c.absent.end());
    EXPECT_EQ(Present(names), c.options);
    EXPECT_EQ(Arguments(), c.args);
    EXPECT_EQ(Store().Size(), static_cast<int>(c.args.size()));
  }
}

TEST_F(CommandLineOptionRule, SetArgsAddsToTheStoreAndSetArgsListReplacesTheArguments) {
  utl_CommandLineFiller::SetArgs({"program", "-a", "1"});
  utl_CommandLineFiller::SetArgs({"again", "-b", "2"});
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"program", "-a", "1", "again", "-b", "2"}));
  EXPECT_EQ(Present({"a", "b"}), (Options{{"a", "1"}, {"b", "2"}}));

  utl_CommandLineFiller::SetArgsList({"list", "-c"});
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"list", "-c"}));
  // The options a and b outlive the arguments that set them: replacing the list does not clear the
  // options.
  EXPECT_EQ(Present({"a", "b", "c"}), (Options{{"a", "1"}, {"b", "2"}, {"c", ""}}));
}

TEST_F(CommandLineOptionRule, AnEmptyStoreHoldsNothing) {
  EXPECT_EQ(Store().Size(), 0);
  EXPECT_FALSE(Store().IsMember("a"));
  SetUpCommandLine({"program"});
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"program"}));
}

using CommandLineGetters = CommandLineTest;

// What a getter gives: a number, or the name of the exception it raises.
struct Outcome {
  // Exactly one of the two members is set. The output operator relies on this when it dereferences
  // number for a null raised.
  std::optional<long long> number;
  char const* raised;
};
Outcome Value(long long n) { return {n, nullptr}; }
Outcome const kFormat{std::nullopt, "format"};
Outcome const kMissing{std::nullopt, "missing"};

template <class F>
Outcome OutcomeOf(F f) {
  try {
    // long long holds the results of both getters without wrapping, so 4294967295 from the size
    // getter cannot pass for -1.
    return Value(static_cast<long long>(f()));
  } catch (utl_CmdLineArgFormatException const& e) {
    // Both number getters come through here, so the size getter must also say "integer". The
    // expected texts fix the option name as v.
    EXPECT_STREQ(e.AsString().c_str(), "Command line argument v must have type integer");
    EXPECT_STREQ(e.GetOptionName().c_str(), "v");
    return kFormat;
  } catch (utl_MissingCmdLineArgException const& e) {
    EXPECT_STREQ(e.AsString().c_str(), "Command line argument v is required.");
    return kMissing;
  }
}

// Names are compared as text, not by address. The pointer test comes first and settles the case
// where both are null.
bool operator==(Outcome const& a, Outcome const& b) {
  return a.number == b.number && (a.raised == b.raised || (a.raised && b.raised && std::string(a.raised) == b.raised));
}
std::ostream& operator<<(std::ostream& os, Outcome const& o) {
  return o.raised ? os << o.raised : os << *o.number;
}

TEST_F(CommandLineGetters, ReadIntegersAndSizesOfDecimalDigitsOnly) {
  // The int getter accepts up to 2147483647 and the size getter up to 4294967295; one more is a
  // format error, not a wrapped number. Signs, blanks, points and exponents are refused, while an
  // empty value reads as 0.
  struct Case {
    std::optional<std::string> value;  // nothing: the option is missing
    Outcome asInt, asSize;
  } const cases[] = {
      {"42", Value(42), Value(42)},
      {"+3", kFormat, kFormat},
      {"3-", kFormat, kFormat},
      {"4.5", kFormat, kFormat},
      {"1e3", kFormat, kFormat},
      {" 7", kFormat, kFormat},
      {"", Value(0), Value(0)},
      {"007", Value(7), Value(7)},
      {"2147483647", Value(INT_MAX), Value(INT_MAX)},
      {"2147483648", kFormat, Value(2147483648LL)},
      {"4294967295", kFormat, Value(UINT_MAX)},
      {"4294967296", kFormat, kFormat},
      {"99999999999", kFormat, kFormat},
      {"99999999999999999999999", kFormat, kFormat},
      {std::nullopt, kMissing, kMissing},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value.value_or("(missing)"));
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
    if (c.value)
      utl_CommandLineFiller::SetArgsList({"program", "-v", *c.value});
    else
      utl_CommandLineFiller::SetArgsList({"program"});
    // An empty argument must still leave v present. Otherwise the 0 expected for this row could
    // not be told from the handling of a missing option.
    if (c.value && c.value->empty()) {
      ASSERT_TRUE(Store().IsMember("v"));
    }
    utl_CommandLine const& s = Store();
    EXPECT_EQ(OutcomeOf([&] { return s.ConstGetValueAsInt("v"); }), c.asInt);
    EXPECT_EQ(OutcomeOf([&] { return s.ConstGetValueAsSizeT("v"); }), c.asSize);
    // With a default only a missing option changes its answer.
    Outcome const intDefault = c.value ? c.asInt : Value(-17);
    Outcome const sizeDefault = c.value ? c.asSize : Value(17);
    EXPECT_EQ(OutcomeOf([&] { return s.ConstGetValueAsInt("v", -17); }), intDefault);
    EXPECT_EQ(OutcomeOf([&] { return s.ConstGetValueAsSizeT("v", 17u); }), sizeDefault);
    if (c.value) {
      EXPECT_STREQ(s.ConstGetValue("v").c_str(), c.value->c_str());
      EXPECT_STREQ(s.ConstGetValue("v", "fallback").c_str(), c.value->c_str());
    } else {
      EXPECT_EQ(OutcomeOf([&] { return s.ConstGetValue("v").Length(); }), kMissing);
      EXPECT_STREQ(s.ConstGetValue("v", "fallback").c_str(), "fallback");
    }
  }
}

TEST_F(CommandLineGetters, ANegativeNumberIsAnOptionNotAValue) {
  // "-3" starts an option named 3 and leaves v empty. Since v is present, it reads as 0 and the
  // default of 5 is not used.
  utl_CommandLineFiller::SetArgs({"program", "-v", "-3"});
  EXPECT_EQ(Store().ConstGetValueAsInt("v"), 0);
  EXPECT_EQ(Store().ConstGetValueAsSizeT("v", 5u), 0u);
  EXPECT_TRUE(Store().IsMember("3"));
}

TEST_F(CommandLineGetters, AThrowingGetterLeavesTheStoreUsable) {
  utl_CommandLineFiller::SetArgsList({"program", "-v", "x"});
  EXPECT_THROW(Store().ConstGetValueAsInt("v"), utl_CmdLineArgFormatException);
  EXPECT_THROW(Store().ConstGetValue("w"), utl_MissingCmdLineArgException);
  // A mutex left held would hang here.
  EXPECT_TRUE(Store().IsMember("v"));
  utl_CommandLine const copy(Store());
  EXPECT_EQ(copy.Size(), 3);
}

TEST_F(CommandLineGetters, SplitDictionariesAtCommas) {
  // Empty pieces at the start or in the middle are dropped, but a trailing comma yields an entry
  // with an empty key. Each piece splits at its first '=', so "k==v" gives k the value "=v", and a
  // repeated key keeps the last value.
  struct Case {
    char const* value;
    std::map<std::string, std::string> entries;
  } const cases[] = {
      {"a=1,b,c=0", {{"a", "1"}, {"b", ""}, {"c", "0"}}},
      {",,a=1", {{"a", "1"}}},
      {"a=1,,b=2", {{"a", "1"}, {"b", "2"}}},
      {"a=1,", {{"a", "1"}, {"", ""}}},
      {"a=1=2,a=3", {{"a", "3"}}},
      {"k==v", {{"k", "=v"}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value);
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
    utl_CommandLineFiller::SetArgs({"program", "-d", c.value});
    EXPECT_EQ(Entries(Store().ConstGetValueAsDictionary("d")), c.entries);
  }
  EXPECT_THROW(Store().ConstGetValueAsDictionary("missing"), utl_MissingCmdLineArgException);
}

// Debug levels belong to the process, not to the store, so they are saved before and restored
// after each test to keep later tests unaffected.
class CommandLineErrorOption : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    for (char const* f : kFacilities) m_Saved.push_back(typ_DebugFlags::GetDebugFlags(f));
  }
  void TearDown() override {
    for (size_t i = 0; i < m_Saved.size(); ++i) typ_DebugFlags::SetDebugFlags(kFacilities[i], m_Saved[i]);
    CommandLineTest::TearDown();
  }
  static constexpr char const* kFacilities[] = {"uti", "utl", "nex", "cls"};
  // Runs parallel to kFacilities: the same index names the same facility.
  std::vector<int> m_Saved;
};

TEST_F(CommandLineErrorOption, SetsTheNamedFacilitiesDebugLevels) {
  // No option text below asks for 7, so a facility still at 7 was left alone.
  for (char const* f : kFacilities) typ_DebugFlags::SetDebugFlags(f, 7);
  // cow and thr carry no facility name here: they change nothing.
  utl_CommandLineFiller::SetArgs({"program", "-error", "cow=2,nex,thr=0"});
  // A name without a level gets level 1.
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("nex"), 1);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("cow"), 0);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("thr"), 0);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("uti"), 7);

  // This empties the store but leaves the debug levels, so uti, utl and cls are still at 7 for the
  // next checks.
  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  utl_CommandLineFiller::SetArgs({"program", "-error", "uti=2,utl=0,cls=99999999999,nex=+4"});
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("uti"), 2);
  // Below 1 or beyond int: skipped.
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("utl"), 7);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("cls"), 7);
  // A leading plus is accepted here, unlike in the integer getter, which refuses "+3".
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("nex"), 4);

  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  // The option also takes effect as the very first element of a list.
  utl_CommandLineFiller::SetArgsList({"-error", "utl=3"});
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("utl"), 3);
}

using CommandLineDeathTest = CommandLineTest;

TEST_F(CommandLineDeathTest, AnIndexPastTheLastArgumentEndsTheProcess) {
  // The threadsafe style runs the test binary anew for the dying child instead of continuing from
  // a plain fork, which matters once threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  utl_CommandLineFiller::SetArgs({"program", "-a"});
  EXPECT_STREQ(Store().ConstGet(1).c_str(), "-a");
  // With two arguments the last valid index is 1, so Size() is the first one out of range.
  EXPECT_DEATH(Store().ConstGet(Store().Size()), "");
  EXPECT_DEATH(Store().ConstGet(-1), "");
}

}  // namespace
