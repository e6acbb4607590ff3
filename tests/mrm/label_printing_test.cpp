/*
 * Checks how labels turn into text and how their fields map to four words. Streaming a label uses
 * the printer registered for its type key with the one manager instance, and falls back to a
 * generic listing when there is none. The tests also register and remove printers in that shared
 * manager, so a test that changes a slot has to put it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_Label.h"
#include "mrm/mrm_Manager.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "mrm/mrm_VoidLabel.h"
#include "mrm/mrm_initialize.h"
#include "stream_text.h"
#include "vessik/aio_ostrstream.h"

namespace {

// The first word carries the type key in its low half and the short field in its high half; the
// other three are the fields.
mrm_Label FromWords(int w0, int w1, int w2, int w3) {
  int const words[4] = {w0, w1, w2, w3};
  mrm_Label label;
  label.ReadFrom(words);
  return label;
}

std::string Printed(mrm_Label const& label) {
  aio_ostrstream os;
  os << label;
  return plintor_TakeStreamText(os);
}

// Goes past the registered printers and lists the raw parts.
std::string Generic(mrm_Label const& label) {
  aio_ostrstream os;
  label.GenericPrint(os);
  return plintor_TakeStreamText(os);
}

TEST(LabelPrinting, BuiltInKindsAndTheFallback) {
  // The fallback lists type key, short field and fields 0 to 2. 5 | (7 << 16) therefore reads 5/7,
  // and 0xffff reads as key -1 because the key is a signed 16-bit number. The job phase printer
  // ignores the fields, and the void printer shows field 0 only.
  struct Case {
    char const* what;
    mrm_Label label;
    char const* text;
  } const cases[] = {
      {"no printer for key 5", FromWords(5, 1, 2, 3), "[?noLabelPrinterLoaded:5/0/1/2/3]"},
      {"short field and negative fields generic", FromWords(5 | (7 << 16), -1, 0, -2147483647 - 1),
       "[?noLabelPrinterLoaded:5/7/-1/0/-2147483648]"},
      {"key outside the table", FromWords(40, 0, 0, 0), "[?noLabelPrinterLoaded:40/0/0/0/0]"},
      {"negative key", FromWords(0xffff, 0, 0, 0), "[?noLabelPrinterLoaded:-1/0/0/0/0]"},
      {"new void label", mrm_VoidLabel(), "VOID0"},
      {"void label with field 0", FromWords(0, 12, 0, 0), "VOID12"},
      {"job phase", mrm_JobPhaseLabel(), "mrm_JobPhase"},
      {"job phase with fields", FromWords(1, 4, 5, 6), "mrm_JobPhase"},
      {"step 4", mrm_StepPhaseLabel(4), "mrm_Step/4"},
      {"test 1/2/3", mrm_TestLabel(1, 2, 3), "mrm_Test/1/2/3"},
  };
  for (Case const& c : cases) EXPECT_EQ(Printed(c.label), c.text) << c.what;
  EXPECT_EQ(Generic(mrm_StepPhaseLabel(7)), "3/0/7/0/0");
}

// Prints a field as well as fixed text, to show that the printer receives the label being
// streamed.
void PrintAsMarker(aio_ostream& os, mrm_Label const& label) {
  os.print("marker:");
  os.print_int(label.ConstGetUField(0));
}
void PrintAsOther(aio_ostream& os, mrm_Label const&) { os.print("other"); }

TEST(LabelPrinting, ARegisteredPrinterReplacesTheOneBefore) {
  mrm_Manager& manager = omi_Singleton<mrm_Manager>::Instance();
  // The highest key with a slot; 28 is already outside.
  short const key = 27;
  EXPECT_EQ(manager.GetPrinterPtr(key), nullptr);
  mrm_Label const label = FromWords(key, 8, 0, 0);
  manager.RegisterLabelPrinter(key, PrintAsOther);
  manager.RegisterLabelPrinter(key, PrintAsMarker);
  EXPECT_EQ(Printed(label), "marker:8");
  // A null printer empties the slot, which brings back the fallback and leaves the manager as this
  // test found it.
  manager.RegisterLabelPrinter(key, nullptr);
  EXPECT_EQ(Printed(label), "[?noLabelPrinterLoaded:27/0/8/0/0]");
  // Keys without a slot are left alone.
  manager.RegisterLabelPrinter(28, PrintAsOther);
  manager.RegisterLabelPrinter(-1, PrintAsOther);
  EXPECT_EQ(manager.GetPrinterPtr(28), nullptr);
  EXPECT_EQ(manager.GetPrinterPtr(-1), nullptr);
  // The keys outside the table must not have disturbed a slot in use.
  EXPECT_EQ(manager.GetPrinterPtr(1), &mrm_JobPhaseLabel::PrintLabel);
}

TEST(LabelPrinting, StartUpRegistersTheFourBuiltInPrinters) {
  mrm_Manager const& manager = omi_Singleton<mrm_Manager>::Instance();
  EXPECT_EQ(manager.GetPrinterPtr(0), &mrm_VoidLabel::PrintLabel);
  EXPECT_EQ(manager.GetPrinterPtr(1), &mrm_JobPhaseLabel::PrintLabel);
  EXPECT_EQ(manager.GetPrinterPtr(2), &mrm_TestLabel::PrintLabel);
  EXPECT_EQ(manager.GetPrinterPtr(3), &mrm_StepPhaseLabel::PrintLabel);
  for (short key = 4; key < mrm_Manager::kPrinterSlots; ++key) {
    // Slot 27 is the one the replacement test writes to, so leaving it out keeps this test
    // independent of the order in which tests run.
    if (key != 27) {
      EXPECT_EQ(manager.GetPrinterPtr(key), nullptr) << key;
    }
  }
}

// A host's own pair around a running library only moves the use count: the
// manager and its printers stay.
TEST(LabelPrinting, NestedStartUpKeepsTheManager) {
  mrm_Manager* const manager = &omi_Singleton<mrm_Manager>::Instance();
  // This counter starts at 0 although the library is already up, so its return to 0 in
  // mrm_finalize must not end the manager.
  int counter = 0;
  mrm_initialize(counter);
  mrm_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(&omi_Singleton<mrm_Manager>::Instance(), manager);
  EXPECT_EQ(Printed(mrm_StepPhaseLabel(4)), "mrm_Step/4");
}

TEST(LabelWords, FieldsAndWordsAgree) {
  // 0x0003 in the low half is type key 3, and 0xfffe in the high half is -2 as a signed 16-bit
  // number.
  mrm_Label const label = FromWords(int(0xfffe0003u), 7, -8, 9);
  EXPECT_EQ(label.ConstGetTypeKey(), 3);
  EXPECT_EQ(label.ConstGetUShortField(), -2);
  EXPECT_EQ(label.ConstGetUField(0), 7);
  EXPECT_EQ(label.ConstGetUField(1), -8);
  EXPECT_EQ(label.ConstGetUField(2), 9);
  int words[4] = {0, 0, 0, 0};
  label.WriteTo(words);
  EXPECT_EQ(words[0], int(0xfffe0003u));
  EXPECT_EQ(words[1], 7);
  EXPECT_EQ(words[2], -8);
  EXPECT_EQ(words[3], 9);
  // A test label has type key 2 and keeps its third number in the last word.
  mrm_TestLabel(1, 2, 3).WriteTo(words);
  EXPECT_EQ(words[0], 2);
  EXPECT_EQ(words[3], 3);
  EXPECT_EQ(mrm_Label(), FromWords(0, 0, 0, 0));
}

}  // namespace
