// String keys made of even bytes branch 0 at every depth and stack up in one
// chain of child 0 links. Freeing such a map and walking it must not need
// stack in proportion to the chain.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <functional>
#include <string>

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"

namespace {

// Runs body on a thread with a stack of the given size; true when it
// returned (a stack overflow ends the whole test process instead).
bool RunOnSmallStack(size_t stackBytes, std::function<void()> body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t thread;
  auto trampoline = [](void* p) -> void* {
    (*static_cast<std::function<void()>*>(p))();
    return p;
  };
  bool const started = pthread_create(&thread, &attr, trampoline, &body) == 0;
  pthread_attr_destroy(&attr);
  void* result = nullptr;
  if (started) pthread_join(thread, &result);
  return started && result == &body;
}

// Distinct keys of even, non-zero bytes: all their branch bits are 0.
cow_String EvenKey(int i) {
  std::string s;
  do {
    s += static_cast<char>(2 + 2 * (i % 127));
    i /= 127;
  } while (i);
  return cow_String(s.data(), static_cast<int32_t>(s.size()));
}

// Keys starting with an odd byte go below the root's child 1 and spread out
// by their other bytes.
cow_String SpreadKey(uint32_t i) {
  uint64_t x = i + 0x9E3779B97F4A7C15ull;  // splitmix64: independent low bits
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  std::string s = "a";
  for (int k = 0; k < 20; ++k, x >>= 1) {
    int const nibble = k < 6 ? (i >> (4 * k)) & 0xF : 0;  // keeps the keys distinct
    s += static_cast<char>(nibble << 4 | 0x02 | (x & 1));
  }
  return cow_String(s.data(), static_cast<int32_t>(s.size()));
}

constexpr int kChain = 20000;  // inserting a chain costs its length squared
constexpr int kTotal = 1000000;

TEST(MapDeepChain, MillionKeysWithALongChainAreWalkedAndFreedOnA256KiBStack) {
  bool const ok = RunOnSmallStack(256 * 1024, [] {
    auto* m = new cow_Map<cow_String, int>;
    m->Insert(EvenKey(0), 0);
    for (int i = 1; i < kChain; ++i) m->Insert(EvenKey(i), i);
    for (int i = kChain; i < kTotal; ++i) m->Insert(SpreadKey(i), i);
    ASSERT_EQ(m->Length(), kTotal);
    {
      cow_ConstMapIterator<cow_String, int> it(*m);
      it.First();
      // The chain comes first: the root, then child 0 links all the way down.
      for (int i = 0; i < kChain; ++i, it.Next()) ASSERT_EQ(it.CurrentValue(), i);
      int rest = 0;
      for (; !it.IsDone(); it.Next()) ++rest;
      EXPECT_EQ(rest, kTotal - kChain);
      cow_Map<cow_String, int> copy(*m);
      delete m;  // the copy still holds every node
      EXPECT_TRUE(copy.IsMember(EvenKey(kChain - 1)));
    }  // the iterator's and the copy's shares go: the last frees the tree
  });
  EXPECT_TRUE(ok);
}

}  // namespace
