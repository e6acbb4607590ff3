#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "allocation_failure.h"
#include "cipher_test_support.h"
#include "uti/uti_Blowfish.h"
#include "uti/uti_MD5.h"
#include "uti/uti_Rotor.h"

#ifdef PLINTOR_TEST_HOOKS

namespace {

class CipherAllocationFailure : public LibraryUpTest {};

// A digest that could not be returned leaves the message open: the next
// call finishes the same message, not one with the padding twice.
TEST_F(CipherAllocationFailure, FailedDigestFinishesTheSameMessageLater) {
  uti_MD5 md5;
  md5.Append("abc", 3);
  AllocationFailureWalk const walk = FailEachAllocation([&] { md5.Digest(); }, [] {});
  EXPECT_GE(walk.failures, 1);
  EXPECT_EQ(ToHex(Bytes(md5.Digest())), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(CipherAllocationFailure, FailedBufferDecryptLeavesTheBuffer) {
  uti_Rotor rotor(cow_String("key"));
  std::string const cipher = Bytes(rotor.Encrypt(cow_String("plain text")));
  char buffer[11];
  std::memcpy(buffer, cipher.data(), 10);
  buffer[10] = '#';
  AllocationFailureWalk const walk = FailEachAllocation([&] { rotor.Decrypt(buffer, 10); },
                                                        [&] { EXPECT_EQ(std::string(buffer, 10), cipher); });
  EXPECT_GE(walk.failures, 1);
  EXPECT_STREQ(buffer, "plain text");
}

// Each failure throws std::bad_alloc and leaks nothing (the sanitizer build
// checks the leaks); the objects stay usable.
TEST_F(CipherAllocationFailure, FailedConstructionAndStringsLeakNothing) {
  EXPECT_GE(FailEachAllocation([] { uti_Rotor rotor(cow_String("key")); }, [] {}).failures, 1);
  uti_Rotor rotor(cow_String("key"));
  EXPECT_GE(FailEachAllocation([&] { rotor.Encrypt(cow_String("text")); }, [] {}).failures, 1);
  uti_Blowfish b;
  b.Set_Passwd(cow_String("key"));
  cow_String const text("0123456789");
  EXPECT_GE(FailEachAllocation([&] { b.Encrypt(text); }, [] {}).failures, 1);
  EXPECT_EQ(Bytes(b.Decrypt(b.Encrypt(text))), std::string("0123456789\0\0\0\0\0\0", 16));
  EXPECT_EQ(Bytes(rotor.Decrypt(rotor.Encrypt(text))), "0123456789");
}

}  // namespace

#endif
