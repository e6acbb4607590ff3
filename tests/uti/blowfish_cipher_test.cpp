/*
 * Checks the Blowfish class from its raw tables up to whole strings. The initial tables are
 * compared with digits of pi computed by Python, single blocks with published vectors, and longer
 * texts with the output of the openssl program, so python3 and openssl must be on the path. Other
 * tests fix the rules at the edges: zero padding, passwords that are empty or hold a NUL, refused
 * lengths, and tables wiped on destruction. Each test sets up its own cipher objects, while the
 * fixture keeps the library initialized for the whole suite.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "cipher_test_support.h"
#include "nex/nex_TextException.h"
#include "uti/uti_Blowfish.h"

namespace {

class BlowfishCipher : public LibraryUpTest {};

// 18 words of P-array and 4 S-boxes of 256 words make 1042 words, or 4168 bytes.
constexpr size_t kWords = 18 + 4 * 256;
static_assert(sizeof(uti_Blowfish) == kWords * 4, "the P-array and the S-boxes are the whole object");
static_assert(std::is_standard_layout_v<uti_Blowfish>);

// The tables as the object holds them: P-array, then S-boxes 0 to 3.
std::vector<uint32_t> Tables(uti_Blowfish const& b) {
  std::vector<uint32_t> words(kWords);
  // Copying the object's bytes gives the tables only while they are its sole content. A further
  // member or a virtual function would break this, and the static assertions above then stop the
  // build.
  std::memcpy(words.data(), &b, sizeof b);
  return words;
}

// Reads four bytes with the most significant first: 01 23 45 67 gives 0x01234567. The cast keeps a
// byte of 0x80 or more from being sign-extended over the bytes already shifted in. The string must
// hold at least at + 4 bytes.
uint32_t Big(std::string const& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The fractional hexadecimal digits of pi, 8 a word, by Machin's formula
// in Python's integers.
TEST_F(BlowfishCipher, InitialTablesAreTheHexDigitsOfPi) {
  // The script works with 64 extra low bits, which take up the rounding of the many integer
  // divisions and are shifted out at the end. Subtracting 3 leaves the fraction, and the words are
  // printed from the top, so the first is 243f6a88.
  std::istringstream words(CommandOutput(
      "python3 -c '\n"
      "n = 1042; bits = 32 * n + 64; one = 1 << bits\n"
      "def atan_inv(x):\n"
      "    total = term = one // x; k = 1; sign = 1\n"
      "    while term:\n"
      "        term //= x * x; k += 2; sign = -sign; total += sign * (term // k)\n"
      "    return total\n"
      "frac = (16 * atan_inv(5) - 4 * atan_inv(239) - 3 * one) >> 64\n"
      "print(\" \".join(\"%08x\" % ((frac >> (32 * (n - 1 - i))) & 0xffffffff) for i in range(n)))'"));
  std::vector<uint32_t> pi;
  std::string word;
  while (words >> word) pi.push_back(static_cast<uint32_t>(std::stoul(word, nullptr, 16)));
  // A failed command yields an empty string and so no words; stopping here keeps the table
  // comparisons from adding noise.
  ASSERT_EQ(pi.size(), kWords);

  uti_Blowfish cipher;
  EXPECT_EQ(Tables(cipher), pi);
  // Setting a password must change the tables first, or the comparison after Reset would prove
  // nothing.
  cipher.Set_Passwd(cow_String("key"));
  EXPECT_NE(Tables(cipher), pi);
  cipher.Reset();
  EXPECT_EQ(Tables(cipher), pi);
}

// The published electronic-codebook vectors: key, clear text, cipher text.
struct Vector {
  char const* key;
  char const* clear;
  char const* cipher;
};
Vector const s_Vectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

// A password ends at its first NUL, so keys with a zero byte cannot be given.
TEST_F(BlowfishCipher, PublishedVectorsThroughBlocksAndStrings) {
  int checked = 0;
  for (Vector const& v : s_Vectors) {
    std::string const key = FromHex(v.key), clear = FromHex(v.clear), cipher = FromHex(v.cipher);
    // Three of the 33 vectors have a zero byte in the key: the two all-zero keys and the one
    // starting with 30.
    if (key.find('\0') != std::string::npos) continue;
    ++checked;
    uti_Blowfish b;
    b.Set_Passwd(Cow(key));
    // A block is two 32-bit numbers, with text bytes 0 to 3 in the left half and 4 to 7 in the
    // right, each most significant byte first.
    DWord block(Big(clear, 0), Big(clear, 4));
    // The length is in bytes, so one block is 8.
    b.EncryptDWords(&block, 8);
    EXPECT_EQ(block.m_Left, Big(cipher, 0)) << v.key << " " << v.clear;
    EXPECT_EQ(block.m_Right, Big(cipher, 4)) << v.key << " " << v.clear;
    b.DecryptDWords(&block, 8);
    EXPECT_EQ(block.m_Left, Big(clear, 0));
    EXPECT_EQ(block.m_Right, Big(clear, 4));

    // The string calls must use the same byte order as the blocks built by hand above.
    EXPECT_EQ(ToHex(Bytes(b.Encrypt(Cow(clear)))), ToHex(cipher)) << v.key << " " << v.clear;
    EXPECT_EQ(Bytes(b.Decrypt(Cow(cipher))), clear);
  }
  // Guards the skip above: if the filter dropped more keys than it should, the loop would still
  // pass.
  EXPECT_EQ(checked, 30);
}

// Random texts under random 16-byte keys, zero-padded, against OpenSSL.
TEST_F(BlowfishCipher, RandomTextsMatchOpenSsl) {
  namespace fs = std::filesystem;
  std::random_device rd;
  fs::path const dir = fs::temp_directory_path() / ("uti_blowfish_" + std::to_string(rd()));
  fs::create_directory(dir);
  // The fixed seed repeats the same keys and texts in each run; the random device only names the
  // directory.
  std::mt19937 rng(6126);
  for (int round = 0; round < 12; ++round) {
    // Zero bytes are kept out because the password would end there, while openssl would use all 16
    // bytes.
    std::string const key = RandomBytes(rng, 16, true);
    std::string const text = RandomBytes(rng, std::uniform_int_distribution<size_t>(0, 300)(rng));
    std::string padded = text;
    // Rounds up to whole blocks: 0 stays 0, 1 becomes 8, 8 stays 8 and 300 becomes 304.
    padded.resize((text.size() + 7) / 8 * 8, '\0');
    {
      // The temporary stream closes at the end of the statement, so the file is complete before
      // openssl opens it.
      std::ofstream(dir / "clear", std::ios::binary) << padded;
    }
    // Without -nopad openssl would append a padding block of its own and the lengths would differ.
    // Blowfish comes from the legacy provider, and once one provider is named the default one has
    // to be named too.
    CommandOutput("openssl enc -bf-ecb -nopad -provider legacy -provider default -K " + ToHex(key) + " -in " +
                  (dir / "clear").string() + " -out " + (dir / "cipher").string());
    std::ifstream in(dir / "cipher", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string const expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    uti_Blowfish b;
    b.Set_Passwd(Cow(key));
    EXPECT_EQ(ToHex(Bytes(b.Encrypt(Cow(text)))), ToHex(expected)) << "length " << text.size();
  }
  fs::remove_all(dir);
}

// The cipher text does not record the original length, so Decrypt returns the padding too: 9 bytes
// are encrypted to 16 and come back with seven zeros at the end. A caller who needs the exact
// length must keep it.
TEST_F(BlowfishCipher, StringsArePaddedWithZerosToWholeBlocks) {
  uti_Blowfish b;
  b.Set_Passwd(cow_String("a password"));
  std::mt19937 rng(9);
  for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}}) {
    std::string const text = RandomBytes(rng, static_cast<size_t>(in));
    cow_String const cipher = b.Encrypt(Cow(text));
    EXPECT_EQ(cipher.Length(), out) << in;
    std::string padded = text;
    padded.resize(static_cast<size_t>(out), '\0');
    EXPECT_EQ(Bytes(b.Decrypt(cipher)), padded) << in;
  }
  // Empty text gives empty cipher text, not a block of padding.
  EXPECT_EQ(b.Encrypt(cow_String()).Length(), 0);
  EXPECT_EQ(b.Decrypt(cow_String()).Length(), 0);
}

TEST_F(BlowfishCipher, EmptyPasswordKeepsTheInitialTables) {
  uti_Blowfish fresh, empty;
  // Setting another password first shows that the empty one restores the initial tables and does
  // not merely leave the current ones alone.
  empty.Set_Passwd(cow_String("other"));
  empty.Set_Passwd(cow_String(""));
  EXPECT_EQ(Tables(empty), Tables(fresh));
  EXPECT_EQ(Bytes(empty.Encrypt(cow_String("some text"))), Bytes(fresh.Encrypt(cow_String("some text"))));
}

TEST_F(BlowfishCipher, PasswordEndsAtItsFirstNul) {
  uti_Blowfish withNul, prefix, whole;
  // The length 11 counts the NUL: 6 + 1 + 4. Without it the std::string would already end at
  // "secret", and the cipher would never see the rest.
  withNul.Set_Passwd(Cow(std::string("secret\0more", 11)));
  prefix.Set_Passwd(cow_String("secret"));
  whole.Set_Passwd(cow_String("secretmore"));
  EXPECT_EQ(Tables(withNul), Tables(prefix));
  EXPECT_NE(Tables(withNul), Tables(whole));
}

// Thrown by value: no source location, and the data are left as they were.
TEST_F(BlowfishCipher, LengthsThatAreNotWholeBlocksAreRefused) {
  uti_Blowfish b;
  b.Set_Passwd(cow_String("key"));
  struct Case {
    int n;
    bool encrypt;
    char const* text;
  };
  Case const cases[] = {
      {12, true, "Blowfish encryption requires the input to be a multiple of 8 bytes (64 bits)."},
      {1, true, "Blowfish encryption requires the input to be a multiple of 8 bytes (64 bits)."},
      {12, false, "Blowfish decryption requires the input to be a multiple of 8 bytes (64 bits)."},
      {-3, false, "Blowfish decryption requires the input to be a multiple of 8 bytes (64 bits)."},
  };
  for (Case const& c : cases) {
    // With a length of 12 the first block is whole. It must still be unchanged after the
    // exception, so the length has to be checked before any block is processed.
    DWord data[2] = {DWord(1, 2), DWord(3, 4)};
    try {
      if (c.encrypt)
        b.EncryptDWords(data, c.n);
      else
        b.DecryptDWords(data, c.n);
      ADD_FAILURE() << "no exception for " << c.n;
    } catch (nex_TextException const& e) {
      EXPECT_STREQ(e.GetValue().c_str(), c.text);
      EXPECT_STREQ(e.GetFromFile().c_str(), "");
      EXPECT_EQ(e.GetFromLine(), 0);
    }
    EXPECT_EQ(data[0].m_Left, 1u);
    EXPECT_EQ(data[0].m_Right, 2u);
    EXPECT_EQ(data[1].m_Left, 3u);
    EXPECT_EQ(data[1].m_Right, 4u);
  }
  // Only Decrypt is tried with these strings, since Encrypt pads such lengths. Its message differs
  // from that of DecryptDWords.
  for (int n : {1, 7, 9, 15}) {
    cow_String const data = Cow(std::string(static_cast<size_t>(n), 'x'));
    try {
      b.Decrypt(data);
      ADD_FAILURE() << "no exception for " << n;
    } catch (nex_TextException const& e) {
      EXPECT_STREQ(e.GetValue().c_str(), "Blowfish requires the input to be a multiple of 8 bytes.");
      EXPECT_EQ(e.GetFromLine(), 0);
    }
    EXPECT_EQ(Bytes(data), std::string(static_cast<size_t>(n), 'x'));
  }
}

// The storage is the test's own, so it can be read once the object is gone.
TEST_F(BlowfishCipher, DestructorScrubsTheKeyedTables) {
  alignas(uti_Blowfish) unsigned char storage[sizeof(uti_Blowfish)];
  // Built in place, so the destructor has to be called by hand and there is nothing to delete.
  auto* b = new (storage) uti_Blowfish;
  b->Set_Passwd(cow_String("a password"));
  b->~uti_Blowfish();
  std::vector<unsigned char> const zeros(sizeof storage, 0);
  EXPECT_EQ(std::memcmp(storage, zeros.data(), sizeof storage), 0);
}

TEST_F(BlowfishCipher, BlockArraysRoundTrip) {
  uti_Blowfish b;
  b.Set_Passwd(cow_String("0123456789abcdef"));
  std::mt19937 rng(1);
  std::vector<DWord> data(33), original;
  // The two rng() calls may be evaluated in either order, which does not matter because the result
  // is compared only with a copy of the same data.
  for (DWord& d : data) d = DWord(static_cast<uint32_t>(rng()), static_cast<uint32_t>(rng()));
  original = data;
  b.EncryptDWords(data.data(), 8 * 33);
  // Looking at the last of the 33 blocks shows that the whole array was encrypted and not just its
  // start.
  EXPECT_NE(data[32].m_Left, original[32].m_Left);
  b.DecryptDWords(data.data(), 8 * 33);
  for (size_t i = 0; i < data.size(); ++i) {
    EXPECT_EQ(data[i].m_Left, original[i].m_Left) << i;
    EXPECT_EQ(data[i].m_Right, original[i].m_Right) << i;
  }
  // With zero bytes the null pointer must not be read, and 0 counts as a whole number of blocks.
  b.EncryptDWords(nullptr, 0);
}

}  // namespace
