/*
 * Tests a base64 codec that writes '!' where the standard alphabet has '/'. Small helpers carry
 * byte strings to and from the library's string type with their lengths, so NUL bytes survive.
 * Python supplies the expected encodings for generated inputs, and tables of short texts fix the
 * lenient and strict decoding rules and the padding errors. The remaining tests cover the trimming
 * of the caller's string, the type of the exception and, with the test hooks, allocation failures.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_failure.h"
#include "utl/utl_Base64.h"
#include "utl/utl_Base64CodecError.h"
#include "hex_text.h"
#include "utl_test_support.h"

namespace {

cow_String Bytes(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

std::string Std(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

std::string Encode(std::string const& s, bool lineBreaks) { return Std(utl_base64Encode(Bytes(s), lineBreaks)); }

// Decoding trims the string it is given, so it works on a local one here.
std::string Decode(std::string const& s, bool strict) {
  cow_String text = Bytes(s);
  return Std(utl_base64Decode(text, strict));
}

// The codec's message, or "" when it succeeds.
std::string DecodeError(std::string const& s, bool strict) {
  try {
    Decode(s, strict);
  } catch (utl_Base64CodecError const& e) {
    return e.AsString().c_str();
  }
  return "";
}

// Hex keeps arbitrary bytes, newlines among them, on one line when they travel to and from Python.
std::string Hex(std::string const& s) { return plintor_ToHex(s); }

std::string Unhex(std::string const& s) {
  std::string out;
  // Takes two digits at a time, so "5a6d" gives "Zm"; an odd last digit is dropped.
  for (size_t i = 0; i + 1 < s.size(); i += 2) out += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
  return out;
}

// Random bytes of every length from 0 to 200, and around multiples of 57.
std::vector<std::string> Inputs() {
  // The fixed seed gives the same inputs on every run, so a failing length can be reproduced.
  std::mt19937 random(29);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  // A full line of 76 characters encodes 57 bytes. The multiples 57, 114 and 171 lie within the
  // lengths above, so this adds 227 to 229 up to 455 to 457.
  for (size_t k = 4; k <= 8; ++k)
    for (size_t n : {57 * k - 1, 57 * k, 57 * k + 1}) lengths.push_back(n);
  std::vector<std::string> inputs;
  for (size_t n : lengths) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    inputs.push_back(s);
  }
  return inputs;
}

TEST(Base64Codec, EncodingAgreesWithPythonWithSlashAsBang) {
  std::vector<std::string> const inputs = Inputs();
  TempDir dir;
  std::string const file = (dir.Path() / "inputs").string();
  {
    // The block closes the file, so Python reads all of it.
    std::ofstream out(file);
    for (std::string const& s : inputs) out << Hex(s) << '\n';
  }
  // b64encode gives one unbroken line; encodebytes breaks after 76 characters and ends with a
  // newline. These are the two modes of the encoder.
  auto const out = CommandOutput(
      "python3 -c 'import sys, base64\n"
      "for line in open(sys.argv[1]):\n"
      "  b = bytes.fromhex(line.strip())\n"
      "  print(\"x\" + base64.b64encode(b).replace(b\"/\", b\"!\").hex(), "
      "\"x\" + base64.encodebytes(b).replace(b\"/\", b\"!\").hex())' " +
      file);
  ASSERT_TRUE(out) << "python3 is the oracle";
  std::istringstream lines(*out);
  size_t i = 0;
  for (std::string plain, broken; lines >> plain; ++i) {
    ASSERT_LT(i, inputs.size());
    lines >> broken;
    std::string const& data = inputs[i];
    // Each field carries a leading "x", so that an empty one still reads.
    plain.erase(0, 1);
    broken.erase(0, 1);
    EXPECT_EQ(Encode(data, false), Unhex(plain)) << "length " << data.size();
    EXPECT_EQ(Encode(data, true), Unhex(broken)) << "length " << data.size();
    EXPECT_EQ(Decode(Encode(data, false), true), data) << "length " << data.size();
    // Broken text is decoded leniently because strict mode refuses a newline inside the text.
    EXPECT_EQ(Decode(Encode(data, true), false), data) << "length " << data.size();
  }
  // Catches output that ends early, which the loop alone would accept.
  EXPECT_EQ(i, inputs.size());
}

TEST(Base64Codec, LineBreaksAndShortGroups) {
  EXPECT_EQ(Encode("", true), "");
  EXPECT_EQ(Encode("", false), "");
  EXPECT_EQ(Encode("f", false), "Zg==");
  EXPECT_EQ(Encode("fo", false), "Zm8=");
  EXPECT_EQ(Encode("foo", false), "Zm9v");
  EXPECT_EQ(Encode("foo", true), "Zm9v\n");
  // 24 set bits make four groups of value 63, the place '/' has in the standard alphabet.
  EXPECT_EQ(Encode(std::string("\xff\xff\xff", 3), false), "!!!!");
  std::string const line57(57, 'x');
  std::string const e57 = Encode(line57, true);
  // 57 bytes are 19 groups of three, so 19 * 4 = 76 characters and the newline.
  EXPECT_EQ(e57.size(), 77u);
  EXPECT_EQ(e57.find('\n'), 76u);
  std::string const e58 = Encode(line57 + "x", true);
  EXPECT_EQ(e58.size(), 76u + 1 + 4 + 1);
  EXPECT_EQ(e58.substr(76), "\neA==\n");
  // Embedded NULs are data.
  EXPECT_EQ(Encode(std::string("\0\0\0", 3), false), "AAAA");
}

TEST(Base64Codec, DecodingLenientAndStrict) {
  // Lenient decoding skips characters outside the alphabet: "A/w==" is read as "Aw==", whose first
  // eight bits give 3. In both modes '/' is such a character. Completed padding or a NUL ends the
  // text, so what follows is ignored even in strict mode.
  struct Case {
    std::string text;
    bool strict;
    std::string want;  // the bytes, or the error's message after "!"
  } const cases[] = {
      {"Zm9v", true, "foo"},
      {"Zm9vYg==", true, "foob"},
      {"Zm9vYmE=", true, "fooba"},
      {"Zm 9v", false, "foo"},
      {"Zm 9v", true, "!strict checking failure"},
      {"Zm9v\nYmFy", false, "foobar"},
      {"Zm9v\nYmFy", true, "!strict checking failure"},
      {"////", false, ""},
      {"////", true, "!strict checking failure"},
      {"!!!!", true, std::string("\xff\xff\xff", 3)},
      {"/w==", true, "!strict checking failure"},
      {"A/w==", false, std::string("\x03", 1)},
      {"Zg==trailing junk", true, "f"},
      {"Zm8=Zm9v", true, "fo"},
      {"", true, ""},
      {std::string("Zm9v\0Zm9v", 9), true, "foo"},
  };
  for (Case const& c : cases) {
    std::string const& want = c.want;
    // The "!" mark works because no expected byte string in the table begins with one.
    if (!want.empty() && want[0] == '!')
      EXPECT_EQ(DecodeError(c.text, c.strict), want.substr(1)) << c.text << (c.strict ? " strict" : " lenient");
    else
      EXPECT_EQ(Decode(c.text, c.strict), want) << c.text << (c.strict ? " strict" : " lenient");
  }
}

// A last group must reach four characters, with at least two before the padding: a lone "Z" holds
// six bits, less than a byte. The second "=" must follow the first directly, so the blank in "Zm=
// =" is an error even in lenient mode.
TEST(Base64Codec, PaddingErrors) {
  // Each fails in either mode.
  char const* const texts[] = {
      "Zm9", "Zm", "Z", "Zm9vY", "=", "Z===", "Zm9vY===", "Zm=v", "Zm=", "Zm= =",
  };
  for (char const* text : texts)
    for (bool strict : {false, true}) EXPECT_EQ(DecodeError(text, strict), "padding error") << text << strict;
  // Whole groups and completed padding are not errors.
  for (char const* text : {"Zm8=", "Zg==", "Zm9v", "Zg==="})
    EXPECT_EQ(DecodeError(text, true), "") << text;
}

TEST(Base64Codec, DecodingTrimsTheCallersOuterNewlines) {
  cow_String text("\n\nZm9v\nYmFy\n\n");
  EXPECT_EQ(Std(utl_base64Decode(text, false)), "foobar");
  // Only the outer newlines are removed from the caller's string; the inner one stays, which is
  // why the decoding above is lenient.
  EXPECT_STREQ(text.c_str(), "Zm9v\nYmFy");
  cow_String bare("Zm9v");
  EXPECT_EQ(Std(utl_base64Decode(bare, true)), "foo");
  EXPECT_STREQ(bare.c_str(), "Zm9v");
}

TEST(Base64Codec, ErrorIsATextExceptionThatPropagatesItsOwnType) {
  utl_Base64CodecError const error("padding error");
  EXPECT_STREQ(error.AsString().c_str(), "padding error");
  EXPECT_THROW(error.Propagate(), utl_Base64CodecError);
  // Through the base reference the derived type must still be thrown, so a handler for the codec's
  // error catches it.
  nex_TextException const& base = error;
  EXPECT_THROW(base.Propagate(), utl_Base64CodecError);
}

#ifdef PLINTOR_TEST_HOOKS
TEST(Base64Codec, AnAllocationFailureIsTheCodecsError) {
  cow_String const data("some bytes to encode");
  // Encoded before any failure is armed, so that the decoding check has valid text.
  std::string const encoded = Encode("some bytes to encode", false);
  // Encoding may make fewer than three allocations, so a run without an error is accepted; only an
  // escaping bad_alloc fails the test.
  for (uint64_t nth = 1; nth <= 3; ++nth) {
    std::string message;
    {
      ScopedAllocationFailure fail(nth, mem_TestFailOnlyThat);
      try {
        utl_base64Encode(data, false);
      } catch (utl_Base64CodecError const&) {
        message = "encode";
      } catch (std::bad_alloc const&) {
        message = "bad_alloc";
      }
    }
    EXPECT_NE(message, "bad_alloc") << nth;
  }
  {
    // The string is built before the failure is armed, so the first allocation to fail belongs to
    // the decoder.
    cow_String text = Bytes(encoded);
    ScopedAllocationFailure fail(1, mem_TestFailOnlyThat);
    EXPECT_THROW(utl_base64Decode(text, true), utl_Base64CodecError);
  }
}
#endif

}  // namespace
