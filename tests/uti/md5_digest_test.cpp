/*
 * Compares MD5 digests with the published vectors and with Python's hashlib, which acts as the
 * oracle for random and very long input. It also pins the life cycle of a digest object: bytes are
 * appended in pieces, Digest closes the message, and only Reset opens a new one. Digests are raw
 * 16-byte strings, so they are converted to or from hex for comparison.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cipher_test_support.h"
#include "nex/nex_AssertException.h"
#include "uti/uti_MD5.h"

namespace {

class Md5Digest : public LibraryUpTest {};

std::string DigestOf(std::string const& message) { return Bytes(uti_MD5().Append(Cow(message)).Digest()); }

// RFC 1321, appendix A.5.
TEST_F(Md5Digest, TestSuiteOfTheRfcAsRawBytes) {
  struct Row {
    char const* message;
    char const* digest;
  };
  Row const rows[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (Row const& row : rows) {
    // The character form takes an explicit count, so the row's length is measured here and the
    // closing NUL is not hashed.
    cow_String const digest = uti_MD5().Append(row.message, static_cast<int>(std::strlen(row.message))).Digest();
    EXPECT_EQ(digest.Length(), 16) << row.message;
    EXPECT_EQ(Bytes(digest), FromHex(row.digest)) << row.message;
  }
}

// Messages around the block and padding boundaries, appended in random
// pieces through all three forms, against Python's hashlib.
TEST_F(Md5Digest, PiecesOfAnySizeMatchHashlib) {
  // The fixed seed makes the generator yield the same sequence on each run, so a failure can be
  // repeated.
  std::mt19937 rng(1321);
  // Padding adds one byte and an 8-byte length, so 55 bytes fill a 64-byte block exactly (55 + 9 =
  // 64) while 56 need a second one. 119 and 120 are the same pair one block later (119 + 9 = 128).
  std::vector<size_t> lengths = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096};
  for (int i = 0; i < 10; ++i) lengths.push_back(std::uniform_int_distribution<size_t>(0, 3000)(rng));
  std::vector<std::string> messages;
  std::string command = "python3 -c 'import hashlib,sys; [print(hashlib.md5(bytes.fromhex(a)).hexdigest()) "
                        "for a in sys.argv[1:]]'";
  for (size_t n : lengths) {
    messages.push_back(RandomBytes(rng, n));
    // The quotes keep the empty message as an argument of its own. Without them the shell would
    // drop it, and the output lines would no longer pair with the messages.
    command += " '" + ToHex(messages.back()) + "'";
  }
  std::istringstream expected(CommandOutput(command));
  for (std::string const& message : messages) {
    uti_MD5 md5;
    for (size_t at = 0; at < message.size();) {
      // A piece may be 0 bytes long; then the offset stays put and the loop draws again. The upper
      // limit of 150 lets one call span more than two blocks.
      size_t const piece = std::min(message.size() - at, std::uniform_int_distribution<size_t>(0, 150)(rng));
      // The offset picks the form, so the forms mix within one message: after a first piece of 100
      // bytes, 100 % 3 = 1 selects the unsigned char form.
      switch (at % 3) {
        case 0: md5.Append(message.data() + at, static_cast<int>(piece)); break;
        case 1: md5.Append(reinterpret_cast<unsigned char const*>(message.data()) + at, static_cast<int>(piece)); break;
        default: md5.Append(Cow(message.substr(at, piece))); break;
      }
      at += piece;
    }
    std::string line;
    std::getline(expected, line);
    EXPECT_EQ(ToHex(Bytes(md5.Digest())), line) << "length " << message.size();
  }
}

// 513 MiB: past 2^32 bits, so the bit count carries into its high word.
TEST_F(Md5Digest, LongMessageCarriesTheBitCountIntoTheHighWord) {
  // 513 * 2^20 bytes are 513 * 2^23 bits. 512 * 2^23 is exactly 2^32, so the high word becomes 1
  // and the low word 2^23.
  int const blocks = 513;
  std::string block(1 << 20, '\0');
  // The Python command builds its block with the same formula; the two must change together.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 131 + 7) & 255);
  uti_MD5 md5;
  for (int i = 0; i < blocks; ++i) md5.Append(block.data(), static_cast<int>(block.size()));
  std::string const expected = CommandOutput(
      "python3 -c 'import hashlib; b = bytes((i * 131 + 7) & 255 for i in range(1 << 20)); h = hashlib.md5()\n"
      "for _ in range(" + std::to_string(blocks) + "): h.update(b)\nprint(h.hexdigest(), end=\"\")'");
  EXPECT_EQ(ToHex(Bytes(md5.Digest())), expected);
}

TEST_F(Md5Digest, DigestIsKeptUntilReset) {
  uti_MD5 md5;
  md5.Append("abc", 3);
  cow_String const first = md5.Digest();
  EXPECT_EQ(Bytes(md5.Digest()), Bytes(first));
  EXPECT_EQ(Bytes(first), FromHex("900150983cd24fb0d6963f7d28e17f72"));

  md5.Reset().Append("a", 1);
  EXPECT_EQ(ToHex(Bytes(md5.Digest())), "0cc175b9c0f1b6a831c399e269772661");
}

TEST_F(Md5Digest, AppendAfterDigestIsRefusedUntilReset) {
  uti_MD5 md5;
  md5.Append("abc", 3);
  cow_String const digest = md5.Digest();
  // A plain EXPECT_THROW would not give access to the exception, whose text, file and line are
  // inspected below.
  try {
    md5.Append("d", 1);
    FAIL() << "no exception";
  } catch (nex_AssertException const& e) {
    EXPECT_STREQ(e.GetValue().c_str(), "m_Digest.Empty()");
    EXPECT_STREQ(e.GetFromFile().c_str(), "uti/impl/uti_MD5.cpp");
    EXPECT_GT(e.GetFromLine(), 0);
    EXPECT_NE(std::string(e.DeveloperReport().c_str()).find("uti/impl/uti_MD5.cpp"), std::string::npos)
        << e.DeveloperReport().c_str();
  }
  EXPECT_THROW(md5.Append(cow_String("d")), nex_AssertException);
  // Even a count of 0 is refused once the digest exists, although it is harmless before that.
  EXPECT_THROW(md5.Append(reinterpret_cast<unsigned char const*>("d"), 0), nex_AssertException);
  EXPECT_EQ(Bytes(md5.Digest()), Bytes(digest)) << "the refused bytes are not appended";

  md5.Reset();
  md5.Append("abc", 3);
  EXPECT_EQ(Bytes(md5.Digest()), Bytes(digest));
}

TEST_F(Md5Digest, CountsOfZeroAndBelowChangeNothing) {
  uti_MD5 md5;
  md5.Append("ab", 2);
  // Counts of 0 and below must neither read the pointer nor disturb the "ab" already held, so the
  // result is the digest of "abc".
  md5.Append("xyz", 0).Append("xyz", -1).Append(static_cast<char const*>(nullptr), 0);
  md5.Append(reinterpret_cast<unsigned char const*>("xyz"), -100);
  md5.Append("c", 1);
  EXPECT_EQ(ToHex(Bytes(md5.Digest())), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(Md5Digest, StringFormTakesEmbeddedNuls) {
  // The explicit length keeps both NULs; built from the literal alone, the string would end after
  // "a".
  std::string const message("a\0b\0", 4);
  uti_MD5 pieces;
  pieces.Append(message.data(), 4);
  EXPECT_EQ(DigestOf(message), Bytes(pieces.Digest()));
  EXPECT_NE(DigestOf(message), DigestOf("a"));
}

}  // namespace
