// Random operations on lists and their retained copies, checked against
// std::deque, with an element type that proves each element it constructs
// is destroyed exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_String.h"

namespace {

// Every object has an identity of its own; the registry of live identities
// catches a double destruction, a destruction of raw storage and a leak.
class Counted {
 public:
  static std::set<long>& Live() {
    static std::set<long> live;
    return live;
  }
  // The flag stays set until the test resets it, because a destructor or a read deep inside the
  // list has no way to return a failure to the test.
  static inline bool s_Fault = false;

  Counted() : Counted(0) {}
  explicit Counted(int v) : m_Id(++s_NextId), m_Value(v) { Live().insert(m_Id); }
  // A copy gets a fresh identity, so it must be destroyed separately from its source. Reading
  // through o.Value() also flags a copy made from a dead or unconstructed element.
  Counted(Counted const& o) : m_Id(++s_NextId), m_Value(o.Value()) { Live().insert(m_Id); }
  Counted& operator=(Counted const& o) {
    int const v = o.Value();
    // This read is made for its check alone: assigning into a cell that holds no live object sets
    // the fault flag. The target keeps its identity, since assignment constructs nothing.
    Value();
    m_Value = v;
    return *this;
  }
  ~Counted() {
    // Erasing finds nothing when this identity is already gone or was never registered, which is
    // how a second destruction or one of raw storage shows up.
    if (Live().erase(m_Id) != 1) s_Fault = true;
    // Identities start at 1, so -1 is not found in the registry if the dead object is used again.
    m_Id = -1;
  }
  int Value() const {
    if (!Live().count(m_Id)) s_Fault = true;
    return m_Value;
  }
  // Equality goes by value and not by identity, which lets FindMember and RemoveMember find an
  // element through a temporary with the same value.
  bool operator==(Counted const& o) const { return Value() == o.Value(); }

 private:
  static inline long s_NextId = 0;
  long m_Id;
  int m_Value;
};

using List = cow_List<Counted>;
using Model = std::deque<int>;

// Walks the list by iterator and by index at once, so the two ways of reading are checked against
// each other as well as against the model. A failed ASSERT returns from this helper only; the
// caller goes on.
void ExpectSame(List const& l, Model const& m, char const* what) {
  ASSERT_EQ(l.Length(), static_cast<int>(m.size())) << what;
  int k = 0;
  for (cow_ListIter<Counted> it(l); it.NotDone(); it.Next(), ++k) {
    ASSERT_EQ(it.ArrayIndex(), k) << what;
    ASSERT_EQ(it.CurrentItem().Value(), m[k]) << what << " at " << k;
    ASSERT_EQ(l.ConstGet(k).Value(), m[k]) << what << " at " << k;
  }
  ASSERT_EQ(k, l.Length()) << what;
}

// Pairs a copy of the list with the model of the same moment. Later writes to the working list
// must not show in m_List, which the periodic checks compare with m_Model.
struct Snapshot {
  List m_List;
  Model m_Model;
};

// Applies each random operation to the list and to the deque in step. The generator's sequence
// depends on the seed alone, so a failing seed and step can be run again.
void RunRandomOperations(unsigned seed, int steps) {
  std::mt19937 rng(seed);
  // Returns 0 to n - 1 and divides by n, so n must be positive. Callers either add to the length
  // or test for an empty list first.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  List list;
  Model model;
  std::vector<Snapshot> kept;
  std::vector<std::pair<cow_ListIter<Counted>, Model>> walks;

  for (int step = 0; step < steps; ++step) {
    int const n = list.Length();
    int const value = pick(1000);
    switch (pick(16)) {
      case 0:
      case 1:
        list.Append(Counted(value));
        model.push_back(value);
        break;
      case 2:
        list.Prepend(Counted(value));
        model.push_front(value);
        break;
      case 3: {
        // Position n is included, so inserting at the very end is covered too.
        int const i = pick(n + 1);
        if (n > 0 && pick(2)) {
          int const from = pick(n);
          // The model's value is read before the insertion moves its elements. The list is handed
          // one of its own elements, so its insertion has to cope with a source inside itself.
          int const v = model[from];
          list.InsertIndex(i, list.ConstGet(from));
          model.insert(model.begin() + i, v);
        } else {
          list.InsertIndex(i, Counted(value));
          model.insert(model.begin() + i, value);
        }
        break;
      }
      case 4:
      case 5:
        if (n > 0) {
          // Half the draws go straight to index 0, so removal at the front is exercised far more
          // often than a uniform choice would do.
          int const i = pick(2) ? 0 : pick(n);
          list.RemoveIndex(i);
          model.erase(model.begin() + i);
        }
        break;
      case 6:
        if (n > 0) {
          ASSERT_EQ(list.Pop().Value(), model.back());
          model.pop_back();
        }
        break;
      case 7:
        if (n > 0) {
          int const i = pick(n);
          list.Get(i) = Counted(value);
          model[i] = value;
        }
        break;
      case 8: {
        // The target runs from n - 5 to n + 34 and may be negative for a short list. The model
        // grows but does not shrink, so Fill is expected to leave the list unchanged when the
        // target is not above its length.
        int const to = n + pick(40) - 5;
        list.Fill(to, Counted(value));
        while (static_cast<int>(model.size()) < to) model.push_back(value);
        break;
      }
      case 9:
        // The limit keeps doubling in check: a list of 499 elements can become 998, but is then
        // left alone here until other operations shorten it.
        if (n < 500) {
          if (pick(2) || kept.empty()) {
            list.Concatenate(list);
            // The deque cannot insert a range of its own elements, so the model needs a separate
            // copy, while the list is given itself as the source.
            Model copy = model;
            model.insert(model.end(), copy.begin(), copy.end());
          } else {
            Snapshot const& other = kept[pick(static_cast<int>(kept.size()))];
            list.Concatenate(other.m_List);
            model.insert(model.end(), other.m_Model.begin(), other.m_Model.end());
          }
        }
        break;
      case 10: {
        int const count = pick(40);
        std::vector<Counted> source;
        model.clear();
        for (int k = 0; k < count; ++k) {
          source.emplace_back(value + k);
          model.push_back(value + k);
        }
        // A count of 0 is possible, and data() may then be null. The source array is destroyed at
        // the end of this case, so the list must hold copies of its own.
        list.SetFromArray(source.data(), count);
        break;
      }
      case 11: {
        int const to = pick(n + 20);
        list.Resize(to);
        // Targets reach n + 19, yet the model is only ever shortened: Resize to a larger size is
        // expected to leave the length as it is.
        if (to < n) model.resize(to);
        break;
      }
      case 12: {
        int const a = pick(n + 4) - 2, b = pick(n + 4) - 2;
        List slice = list.Slice(a, b);
        // Bounds are drawn from -2 to n + 1 and clamped as Slice is expected to do. With n = 10,
        // bounds -2 and 11 give the whole list, while 7 and 3 give an empty one because the end is
        // raised to the start.
        int const a0 = std::clamp(a, 0, n), b0 = std::clamp(b, a0, n);
        ExpectSame(slice, Model(model.begin() + a0, model.begin() + b0), "slice");
        if (pick(2)) {
          list = slice;
          model.assign(model.begin() + a0, model.begin() + b0);
        }
        break;
      }
      case 13:
        if (n > 0) {
          // The target is taken from the model, so the search must succeed. Where the value occurs
          // several times, both the index found and the element removed must be the first.
          int const target = model[pick(n)];
          ASSERT_EQ(list.FindMember(Counted(target)),
                    static_cast<int>(std::find(model.begin(), model.end(), target) - model.begin()));
          list.RemoveMember(Counted(target));
          model.erase(std::find(model.begin(), model.end(), target));
        }
        break;
      case 14:
        // Once six copies are kept, a new one replaces a random old one, so shares are also
        // released while the working list goes on changing.
        if (kept.size() < 6)
          kept.push_back({list, model});
        else
          kept[pick(6)] = {list, model};
        break;
      case 15:
        if (walks.size() < 3)
          walks.emplace_back(cow_ListIter<Counted>(list), model);
        else
          walks[pick(3)] = {cow_ListIter<Counted>(list), model};
        break;
    }
    // The fault flag is tested after every step, which pins a bad destruction to one operation.
    // Full contents are compared every 50 steps.
    ASSERT_FALSE(Counted::s_Fault) << "step " << step;
    if (step % 50 == 0) {
      ExpectSame(list, model, "list");
      for (Snapshot const& s : kept) {
        ExpectSame(s.m_List, s.m_Model, "kept copy");
        ASSERT_TRUE(s.m_List.IsEqual(List(s.m_List)));
      }
    }
  }
  ExpectSame(list, model, "list at the end");
  for (Snapshot const& s : kept) ExpectSame(s.m_List, s.m_Model, "kept copy at the end");
  // An iterator must still show the list as it was when the iterator was made, whatever was done
  // to the list since. First rewinds it before the walk.
  for (auto& [it, m] : walks) {
    int k = 0;
    for (it.First(); it.NotDone(); it.Next(), ++k) ASSERT_EQ(it.CurrentItem().Value(), m[k]);
    ASSERT_EQ(k, static_cast<int>(m.size()));
  }
}

TEST(ListDifferential, RandomOperationsMatchADequeAndDestroyEachElementOnce) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    Counted::s_Fault = false;
    RunRandomOperations(seed, 3000);
    EXPECT_FALSE(Counted::s_Fault);
    // By now RunRandomOperations has returned and its lists, snapshots and iterators are gone, so
    // any identity left belongs to a leaked element. Clearing the registry afterwards keeps one
    // seed's leak out of the next seed's result.
    EXPECT_TRUE(Counted::Live().empty()) << Counted::Live().size() << " elements were never destroyed";
    Counted::Live().clear();
  }
}

// Sort and search on a sortable type, against std::sort.
TEST(ListDifferential, SortedStringListsMatchTheModel) {
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    cow_List<cow_String> l;
    std::vector<std::string> m;
    int const n = static_cast<int>(rng() % 300);
    for (int k = 0; k < n; ++k) {
      // Up to 299 texts are drawn from 500 numbers, so duplicates are likely. They sort as text,
      // with 10 before 9, which for cow_String requires natural ordering to be off.
      std::string text = std::to_string(rng() % 500);
      if (rng() % 2) {
        l.Append(text.c_str());
        m.push_back(text);
      } else {
        l.Prepend(text.c_str());
        m.insert(m.begin(), text);
      }
    }
    // The copy is taken before Sort and compared with the unsorted model at the end, which shows
    // that sorting does not write through shared storage.
    cow_List<cow_String> before(l);
    l.Sort();
    std::vector<std::string> sorted = m;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(l.Length(), n);
    for (int k = 0; k < n; ++k) ASSERT_STREQ(l.ConstGet(k).c_str(), sorted[k].c_str());
    for (int k = 0; k < n; ++k) ASSERT_STREQ(before.ConstGet(k).c_str(), m[k].c_str());
  }
}

}  // namespace
