// A write to a list that shares its table and blocks with a copy unshares
// them first. When an allocation of that fails, both lists keep their value
// and no element or block is left behind.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "list_probe.h"
#include "vessik/mem_Alloc.h"

namespace {

// An element whose copies allocate through the core allocator and are
// counted, so that a failed copy of a block shows up.
class Tracked {
 public:
  explicit Tracked(int v) : m_Value(static_cast<int*>(mem_OperatorNewThrow(sizeof(int)))) {
    *m_Value = v;
    ++s_Live;
  }
  Tracked(Tracked const& o) : Tracked(*o.m_Value) {}
  Tracked& operator=(Tracked const& o) {
    *m_Value = *o.m_Value;
    return *this;
  }
  ~Tracked() {
    mem_Free(m_Value);
    --s_Live;
  }
  int Value() const { return *m_Value; }

  static inline int s_Live = 0;

 private:
  int* m_Value;
};

int ValueOf(int v) { return v; }
int ValueOf(Tracked const& t) { return t.Value(); }

template <class T>
std::vector<int> Values(cow_List<T> const& l) {
  std::vector<int> out;
  for (int i = 0; i < l.Length(); ++i) out.push_back(ValueOf(l.ConstGet(i)));
  return out;
}

template <class T>
struct Write {
  char const* name;
  std::function<void(cow_List<T>&)> apply;
  std::function<void(std::vector<int>&)> expected;  // the same on a vector
};

// Writes that reach the shared table and blocks in different places of a
// list of three blocks and a half.
template <class T>
std::vector<Write<T>> Writes() {
  return {
      {"Get", [](cow_List<T>& l) { l.Get(20) = T(-1); }, [](std::vector<int>& v) { v[20] = -1; }},
      {"Append", [](cow_List<T>& l) { l.Append(T(-2)); }, [](std::vector<int>& v) { v.push_back(-2); }},
      {"Prepend", [](cow_List<T>& l) { l.Prepend(T(-3)); }, [](std::vector<int>& v) { v.insert(v.begin(), -3); }},
      {"InsertIndex near the end", [](cow_List<T>& l) { l.InsertIndex(40, T(-4)); },
       [](std::vector<int>& v) { v.insert(v.begin() + 40, -4); }},
      {"InsertIndex near the start", [](cow_List<T>& l) { l.InsertIndex(5, T(-5)); },
       [](std::vector<int>& v) { v.insert(v.begin() + 5, -5); }},
      {"RemoveIndex near the end", [](cow_List<T>& l) { l.RemoveIndex(45); },
       [](std::vector<int>& v) { v.erase(v.begin() + 45); }},
      {"RemoveIndex near the start", [](cow_List<T>& l) { l.RemoveIndex(3); },
       [](std::vector<int>& v) { v.erase(v.begin() + 3); }},
  };
}

// The elements the two lists hold: the original's, and those of the copy's
// cells that are in blocks of its own.
template <class T>
int Held(cow_List<T> const& original, cow_List<T> const& copy) {
  std::set<void const*> shared;
  for (int i = 0; i < original.Length(); ++i) shared.insert(cow_ListProbe::BlockOf(original, i));
  int held = original.Length();
  for (int i = 0; i < copy.Length(); ++i) held += shared.count(cow_ListProbe::BlockOf(copy, i)) == 0;
  return held;
}

template <class T>
int Live() {
  if constexpr (std::is_same_v<T, Tracked>)
    return Tracked::s_Live;
  else
    return 0;
}

template <class T>
class ListAllocationFailure : public ::testing::Test {};

using ElementTypes = ::testing::Types<int, Tracked>;
TYPED_TEST_SUITE(ListAllocationFailure, ElementTypes);

TYPED_TEST(ListAllocationFailure, WriteToASharedCopyKeepsBothValuesWhenUnsharingFails) {
  using T = TypeParam;
  for (int mode : {mem_TestFailFromThen, mem_TestFailOnlyThat}) {
    for (Write<T> const& write : Writes<T>()) {
      SCOPED_TRACE(std::string(write.name) +
                   (mode == mem_TestFailFromThen ? ", every allocation from then" : ", one allocation"));
      std::vector<int> before;
      cow_List<T> original;
      for (int i = 0; i < 56; ++i) {
        original.Append(T(i));
        before.push_back(i);
      }
      cow_List<T> copy(original);
      int const blocks = cow_ListProbe::BlockCount(original);
      AllocationFailureWalk const walk = FailEachAllocation([&] { write.apply(copy); },
                                                            [&] {
                                                              EXPECT_EQ(Values(copy), before);
                                                              EXPECT_EQ(Values(original), before);
                                                              if (std::is_same_v<T, Tracked>) {
                                                                EXPECT_EQ(Live<T>(), Held(original, copy));
                                                              }
                                                              EXPECT_EQ(cow_ListProbe::BlockCount(original), blocks);
                                                              for (int i = 0; i < original.Length(); i += 16)
                                                                EXPECT_GE(cow_ListProbe::BlockShares(original, i), 1);
                                                            },
                                                            mode);
      EXPECT_GT(walk.failures, 0);
      std::vector<int> after = before;
      write.expected(after);
      EXPECT_EQ(Values(copy), after);
      EXPECT_EQ(Values(original), before);
    }
  }
  EXPECT_EQ(Live<T>(), 0);
}

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
