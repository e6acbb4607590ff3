/*
 * Tests a map that keeps a label and a default label for each key and can be searched from key to
 * text and from text to key. Most tests start from the same three sample entries, and failing
 * lookups are turned into the text of their assertion so that they can be compared like any other
 * result. The fixture keeps the library started for the whole suite. The allocation-failure test
 * is built only with the test hooks.
 */
#include <gtest/gtest.h>

#include <string>

#include "allocation_failure.h"
#include "nex/nex_AssertException.h"
#include "uti/uti_TranslationMap.h"
#include "uti_library_test.h"

namespace {

class TranslationMap : public UtiLibraryTest {};

// The assertion's text is the failed expression itself, quotes included, hence the escapes and the
// "== 0".
char const kNotFound[] = "\"Unable to find key given label string\" == 0";

// The text of the assertion a lookup raises, or "" when it raises none.
template <class Lookup>
std::string AssertionOf(Lookup lookup) {
  // Only the library's assertion is caught; another exception leaves the helper and fails the
  // test.
  try {
    lookup();
  } catch (nex_AssertException const& e) {
    EXPECT_STRNE(e.GetFromFile().c_str(), "");
    EXPECT_GT(e.GetFromLine(), 0);
    return e.AsString().c_str();
  }
  return "";
}

// Label and default label differ in their first letter's case, so a search in the wrong one finds
// nothing. Key 40 leaves a gap, so a position cannot pass for a key.
uti_TranslationMap Sample() {
  uti_TranslationMap map;
  map.Insert(1, atr_String("Pressure"), cow_String("pressure"));
  map.Insert(2, atr_String("Velocity"), cow_String("velocity"));
  map.Insert(40, atr_String("Temperature"), cow_String("temperature"));
  return map;
}

TEST_F(TranslationMap, LabelsLeadBackToTheirKeys) {
  uti_TranslationMap const map = Sample();
  EXPECT_EQ(map.LabelKey(atr_String("Velocity")), 2u);
  EXPECT_EQ(map.LabelKey(atr_String("Temperature")), 40u);
  EXPECT_EQ(map.DefaultLabelKey("pressure"), 1u);
  EXPECT_EQ(map.DefaultLabelKey("temperature"), 40u);
  EXPECT_STREQ(map.Label(40).c_str(), "Temperature");
  EXPECT_STREQ(map.DefaultLabel(2).c_str(), "velocity");
}

TEST_F(TranslationMap, ComparisonIsExact) {
  uti_TranslationMap const map = Sample();
  // "velocity" is the default label of key 2, so its refusal also shows that LabelKey() does not
  // search the default labels.
  for (char const* label : {"velocity", "VELOCITY", "Velocity ", " Velocity", "Velocit", ""}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(AssertionOf([&] { map.LabelKey(atr_String(label)); }), kNotFound);
  }
  for (char const* label : {"Pressure", "pressure ", "pressur"}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(AssertionOf([&] { map.DefaultLabelKey(label); }), kNotFound);
  }
}

TEST_F(TranslationMap, EmptyMapRaisesTheAssertionForAnyLabel) {
  uti_TranslationMap const empty;
  EXPECT_EQ(AssertionOf([&] { empty.LabelKey(atr_String("x")); }), kNotFound);
  EXPECT_EQ(AssertionOf([&] { empty.LabelKey(atr_String()); }), kNotFound);
  EXPECT_EQ(AssertionOf([&] { empty.DefaultLabelKey("x"); }), kNotFound);
  // A null text is reported as not found, like an unknown label.
  EXPECT_EQ(AssertionOf([&] { empty.DefaultLabelKey(nullptr); }), kNotFound);
  // Lookups by key raise a different assertion, which names the map that lacks the key.
  EXPECT_EQ(AssertionOf([&] { empty.Label(1); }), "m_Labels.IsMember(key)");
  EXPECT_EQ(AssertionOf([&] { empty.DefaultLabel(1); }), "m_DefaultLabels.IsMember(key)");
}

// Of the keys sharing a label, the lookup always answers one, the same on
// every call and on every copy of the same contents.
TEST_F(TranslationMap, SharedLabelAnswersOneKeyEveryTime) {
  uti_TranslationMap map;
  // The keys go in unsorted and the check below accepts any of them, so the test does not fix
  // which one wins.
  for (unsigned key : {7u, 3u, 12u, 5u, 9u}) map.Insert(key, atr_String("Same"), cow_String("same"));
  map.Insert(1, atr_String("Other"), cow_String("other"));
  unsigned const first = map.LabelKey(atr_String("Same"));
  EXPECT_TRUE(first == 7u || first == 3u || first == 12u || first == 5u || first == 9u);
  uti_TranslationMap const copy = map;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(map.LabelKey(atr_String("Same")), first);
    EXPECT_EQ(copy.LabelKey(atr_String("Same")), first);
  }
  // The default lookup is compared only with the copy's, not with first: the two searches may
  // settle on different keys.
  unsigned const firstDefault = map.DefaultLabelKey("same");
  EXPECT_EQ(copy.DefaultLabelKey("same"), firstDefault);
}

// Texts compare up to their first NUL, so a stored label with an embedded
// NUL answers for its prefix.
TEST_F(TranslationMap, EmbeddedNulEndsTheComparedText) {
  uti_TranslationMap map;
  // The length 9 covers four letters, the NUL and four more; without it the literal would end at
  // "Flow".
  map.Insert(4, atr_String("Flow\0rate", 9), cow_String("flow\0rate", 9));
  EXPECT_EQ(map.LabelKey(atr_String("Flow")), 4u);
  EXPECT_EQ(map.DefaultLabelKey("flow"), 4u);
  // The searched text is cut at its NUL as well, so this looks for "Flow" and finds it.
  EXPECT_EQ(AssertionOf([&] { map.LabelKey(atr_String("Flow\0rate", 9)); }), "");
}

// A copy keeps its labels when the original is changed.
TEST_F(TranslationMap, CopiesAreIndependentValues) {
  uti_TranslationMap map = Sample();
  uti_TranslationMap const copy = map;
  // Inserting under a key already present replaces its texts.
  map.Insert(2, atr_String("Speed"), cow_String("speed"));
  EXPECT_EQ(map.LabelKey(atr_String("Speed")), 2u);
  EXPECT_EQ(copy.LabelKey(atr_String("Velocity")), 2u);
  EXPECT_EQ(AssertionOf([&] { copy.LabelKey(atr_String("Speed")); }), kNotFound);
  uti_TranslationMap assigned;
  assigned = copy;
  EXPECT_STREQ(assigned.Label(1).c_str(), "Pressure");
}

#ifdef PLINTOR_TEST_HOOKS
// A failed insertion leaves both maps as they were: the key is in both or
// in neither.
TEST_F(TranslationMap, FailedInsertKeepsTheMapsAsTheyWere) {
  for (unsigned key : {2u, 77u}) {  // a key entered before, and a new one
    SCOPED_TRACE(key);
    uti_TranslationMap map = Sample();
    // This copy must still hold "Velocity" at the end, even when key 2 has become "Density" in the
    // map it was taken from.
    uti_TranslationMap const before = map;
    AllocationFailureWalk const walk = FailEachAllocation(
        [&] { map.Insert(key, atr_String("Density"), cow_String("density")); },
        [&] {
          EXPECT_EQ(AssertionOf([&] { map.LabelKey(atr_String("Density")); }), kNotFound);
          EXPECT_EQ(AssertionOf([&] { map.DefaultLabelKey("density"); }), kNotFound);
          // With key 2 this is the entry being replaced, so a failed insertion must leave its old
          // texts in both maps.
          EXPECT_EQ(map.LabelKey(atr_String("Velocity")), 2u);
          EXPECT_EQ(map.DefaultLabelKey("velocity"), 2u);
          EXPECT_EQ(map.LabelKey(atr_String("Temperature")), 40u);
        });
    // Without a single failure the state check above would have proved nothing.
    EXPECT_GT(walk.failures, 0);
    EXPECT_EQ(map.LabelKey(atr_String("Density")), key);
    EXPECT_EQ(map.DefaultLabelKey("density"), key);
    EXPECT_EQ(before.LabelKey(atr_String("Velocity")), 2u);
  }
}
#endif

}  // namespace
