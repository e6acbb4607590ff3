// cow_List of int, of cow_String and of cow_List<int> against std::vector.
// The first byte picks the element type; the rest is a program over three
// lists that start as copies of one another (so slot tables and blocks are
// shared). Each operation works on one list, often with an argument that is
// an element of the same list, and afterwards all three lists are compared
// in full with their models: a write through one copy must never show in
// another.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_String.h"
#include "fuzz/fuzz_cow_values.h"
#include "fuzz/fuzz_program.h"
#include "vessik/mem_Alloc.h"

namespace {

// Turns fuzz bytes into list operations, applies each to a cow_List and to a vector of plain
// models, and fails a check when the two disagree. One reader supplies the element type, the
// starting contents and the steps of a ListProgram, so moving a read changes what a saved input
// does. List k and model k form a pair, and a step has to change both alike before CheckList
// compares all three pairs. The lists picked within one step may be the same one, so results are
// worked out with that overlap in mind.
template <class T>
using ModelList = std::vector<typename plintor_fuzz_Value<T>::Model>;

// Reads through a const reference, so checking a list does not go through the writing Get and
// leaves the sharing under test as it was.
template <class T>
void CheckList(cow_List<T> const& l, ModelList<T> const& m) {
  PLINTOR_FUZZ_CHECK(l.Length() == int(m.size()));
  for (int i = 0; i < l.Length(); ++i) {
    PLINTOR_FUZZ_CHECK(plintor_fuzz_Value<T>::Of(l.ConstGet(i)) == m[size_t(i)]);
    // Addresses are compared, not values: the three read accessors must name the same stored
    // element, so one that returned a different copy would fail even with equal contents.
    PLINTOR_FUZZ_CHECK(&l.ConstGet(i) == &l[i] && &l[i] == &l.UncheckedConstGet(i));
  }
  if (!m.empty()) PLINTOR_FUZZ_CHECK(plintor_fuzz_Value<T>::Of(l.Last()) == m.back());
}

// Restarts the iterator with First, so it may have been made well before the walk. The bound is
// checked ahead of m[k], and the count after the loop catches a walk that stops early.
template <class T>
void CheckWalk(cow_ListIter<T>& it, ModelList<T> const& m) {
  size_t k = 0;
  for (it.First(); it.NotDone(); it.Next(), ++k) {
    PLINTOR_FUZZ_CHECK(k < m.size());
    PLINTOR_FUZZ_CHECK(it.ArrayIndex() == int(k));
    PLINTOR_FUZZ_CHECK(plintor_fuzz_Value<T>::Of(it.CurrentItem()) == m[k]);
  }
  PLINTOR_FUZZ_CHECK(k == m.size());
}

// Gives the lowest matching index, or -1. It uses ListEqual, not the model's ==, because the list
// compares strings up to the first NUL: two models that differ only after a NUL count as the same
// member.
template <class T>
int FirstEqual(ModelList<T> const& m, typename plintor_fuzz_Value<T>::Model const& v) {
  for (size_t i = 0; i < m.size(); ++i)
    if (plintor_fuzz_Value<T>::ListEqual(m[i], v)) return int(i);
  return -1;
}

// Lists longer than this only shrink, so that a program stays fast.
constexpr int kLongest = 600;

template <class T>
class ListProgram {
 public:
  typedef typename plintor_fuzz_Value<T>::Model Model;

  explicit ListProgram(plintor_fuzz_Reader& in) : m_In(in) {
    for (uint64_t n = in.Number(40); n > 0; --n) {
      Model v;
      // Make fills v while it builds the element, so v can go into the model only after this call.
      m_Lists[0].Append(plintor_fuzz_Value<T>::Make(in, v));
      m_Models[0].push_back(v);
    }
    // The third list is a copy of a copy, so storage starts out shared three ways.
    m_Lists[1] = m_Lists[0];
    m_Lists[2] = m_Lists[1];
    m_Models[1] = m_Models[2] = m_Models[0];
  }

  void Run() {
    for (int op = 0; op < 200 && !m_In.AtEnd(); ++op) {
      Step();
      for (int k = 0; k < 3; ++k) CheckList(m_Lists[k], m_Models[k]);
    }
  }

 private:
  int Pick() { return int(m_In.Byte() % 3); }
  // An index from 0 to n - 1 (n > 0).
  int Index(int n) { return int(m_In.Number(uint64_t(n - 1))); }

  // The argument of an operation: a new value, or in half the cases (when
  // there is one) a reference to an element of the list itself.
  struct Arg {
    T m_Fresh;
    // Null selects m_Fresh. Otherwise it points into the list's own storage, so an operation that
    // moves or releases elements before it has read its argument gives a wrong result. m_Model is
    // a separate copy and keeps the expected value.
    T const* m_Ref;
    Model m_Model;
    T const& Get() const { return m_Ref ? *m_Ref : m_Fresh; }
  };
  Arg Argument(cow_List<T> const& l, ModelList<T> const& m) {
    Arg a{T(), nullptr, Model()};
    // An empty list reads no flag byte and gets a fresh value.
    if (!m.empty() && m_In.Flag()) {
      int const j = Index(int(m.size()));
      a.m_Ref = &l.ConstGet(j);
      a.m_Model = m[size_t(j)];
    } else {
      a.m_Fresh = plintor_fuzz_Value<T>::Make(m_In, a.m_Model);
    }
    return a;
  }

  void Step() {
    int const k = Pick();
    cow_List<T>& l = m_Lists[k];
    ModelList<T>& m = m_Models[k];
    int const n = int(m.size());
    // Tested before the operation, so one step can pass the limit a little: with n = 599, Fill may
    // reach 615. Concatenate checks the combined length instead.
    bool const mayGrow = n < kLongest;
    switch (m_In.Byte() % 24) {
      case 0:
        if (mayGrow) {
          Arg a = Argument(l, m);
          l.Append(a.Get());
          m.push_back(a.m_Model);
        }
        break;
      case 1:
        if (mayGrow) {
          Arg a = Argument(l, m);
          l.Prepend(a.Get());
          m.insert(m.begin(), a.m_Model);
        }
        break;
      case 2:
        if (mayGrow) {
          // Ranges from 0 to n, so inserting just past the last element is covered too.
          int const i = Index(n + 1);
          Arg a = Argument(l, m);
          l.InsertIndex(i, a.Get());
          m.insert(m.begin() + i, a.m_Model);
        }
        break;
      case 3:
        if (n > 0) {
          int const i = Index(n);
          l.RemoveIndex(i);
          m.erase(m.begin() + i);
        }
        break;
      case 4:
        if (n > 0) {
          l.RemoveLast();
          m.pop_back();
        }
        break;
      case 5:
        if (n > 0) {
          T const last = l.Pop();
          PLINTOR_FUZZ_CHECK(plintor_fuzz_Value<T>::Of(last) == m.back());
          m.pop_back();
        }
        break;
      case 6:
      case 7:
        if (n > 0) {
          int const i = Index(n);
          // The self-check build writes through the const accessor and so skips Get. A shared
          // element then changes under the other copies as well, which the comparison should
          // report.
          if (plintor_fuzz_self_check)
            plintor_fuzz_Value<T>::Change(m_In, const_cast<T&>(l.ConstGet(i)), m[size_t(i)]);
          else
            plintor_fuzz_Value<T>::Change(m_In, l.Get(i), m[size_t(i)]);
        }
        break;
      case 8:
        if (mayGrow) {
          int const target = int(m_In.Number(uint64_t(n) + 16));
          Arg a = Argument(l, m);
          l.Fill(target, a.Get());
          // Fill does not shorten: with n = 5, a target of 3 changes nothing and a target of 8
          // adds three copies of the argument.
          if (target > n) m.resize(size_t(target), a.m_Model);
        }
        break;
      case 9: {
        int const j = Pick();
        if (n + int(m_Models[j].size()) <= kLongest) {
          // When j equals k this would insert a vector's own range into itself, which std::vector
          // does not allow, hence the copy.
          ModelList<T> const other = m_Models[j];
          l.Concatenate(m_Lists[j]);
          m.insert(m.end(), other.begin(), other.end());
        }
        break;
      }
      case 10: {
        // Contents from an array: the list's own elements in reverse, or
        // those of another list.
        int const j = Pick();
        int count = 0;
        // The array belongs to the caller. It is reversed in place below, and list j must not show
        // that when it is checked after the step.
        T* array = m_Lists[j].GetCArray(count);
        PLINTOR_FUZZ_CHECK(count == int(m_Models[j].size()));
        ModelList<T> want = m_Models[j];
        if (m_In.Flag()) {
          std::reverse(array, array + count);
          std::reverse(want.begin(), want.end());
        }
        int const use = count == 0 ? 0 : int(m_In.Number(uint64_t(count)));
        // Has to run before the array is released, and the list must keep elements of its own,
        // since it is read again afterwards.
        l.SetFromArray(array, use);
        want.resize(size_t(use));
        m = want;
        // The release has to match the element type: plain memory goes back through mem_Free,
        // while other types need delete[] to run their destructors.
        if constexpr (std::is_trivially_copyable_v<T>)
          mem_Free(array);
        else
          delete[] array;
        break;
      }
      case 11: {
        // Both bounds run from -2 to n + 2 to cover clamping. With n = 5, Slice(-1, 7) is the
        // whole list and Slice(4, 2) is empty; for (7, 7) a0 is 7 and b0 is 5, and the min below
        // keeps the start iterator inside the vector.
        int const a = int(m_In.Number(uint64_t(n) + 4)) - 2;
        int const b = int(m_In.Number(uint64_t(n) + 4)) - 2;
        int const j = Pick();
        int const a0 = std::max(a, 0);
        int const b0 = std::min(std::max(b, a0), n);
        ModelList<T> const slice(m.begin() + std::min(a0, b0), m.begin() + b0);
        m_Lists[j] = l.Slice(a, b);
        m_Models[j] = slice;
        break;
      }
      case 12:
        if constexpr (cow_ListOrdered<T>) {
          l.Sort();
          // Unstable: check order and contents, then take the result.
          ModelList<T> got;
          for (int i = 0; i < l.Length(); ++i) got.push_back(plintor_fuzz_Value<T>::Of(l.ConstGet(i)));
          for (size_t i = 1; i < got.size(); ++i) PLINTOR_FUZZ_CHECK(!(Ordered(got[i], got[i - 1])));
          // Sorting both sides by the model's full order compares them as multisets. Strings that
          // tie up to a NUL may come out of the list in either order, so the result cannot be
          // predicted exactly.
          ModelList<T> a = got, b = m;
          std::sort(a.begin(), a.end());
          std::sort(b.begin(), b.end());
          PLINTOR_FUZZ_CHECK(a == b);
          m = got;
        }
        break;
      case 13: {
        Arg a = Argument(l, m);
        int const want = FirstEqual<T>(m, a.m_Model);
        PLINTOR_FUZZ_CHECK(l.FindMember(a.Get()) == want);
        PLINTOR_FUZZ_CHECK(l.IsMember(a.Get()) == (want >= 0));
        break;
      }
      case 14: {
        Arg a = Argument(l, m);
        // Found before the removal, because the argument may be the very element that goes.
        int const at = FirstEqual<T>(m, a.m_Model);
        l.RemoveMember(a.Get());
        if (at >= 0) m.erase(m.begin() + at);
        break;
      }
      case 15:
        if (mayGrow) {
          Arg a = Argument(l, m);
          bool const present = FirstEqual<T>(m, a.m_Model) >= 0;
          l.AppendUnlessMember(a.Get());
          if (!present) m.push_back(a.m_Model);
        }
        break;
      case 16: {
        int const j = Pick();
        int const into = Pick();
        ModelList<T> want;
        // Duplicates survive: {1, 1, 2} without {2} is {1, 1}. The result is built aside since the
        // target may be either operand.
        for (Model const& v : m)
          if (FirstEqual<T>(m_Models[j], v) < 0) want.push_back(v);
        m_Lists[into] = l.Difference(m_Lists[j]);
        m_Models[into] = want;
        break;
      }
      case 17: {
        int const target = int(m_In.Number(uint64_t(n) + 4));
        l.Resize(target);
        // Resize is expected to shorten and not to lengthen: with n = 5, a target of 9 leaves five
        // elements.
        if (target < n) m.resize(size_t(target));
        break;
      }
      case 18: {
        int const j = Pick();
        m_Lists[j] = l;
        m_Models[j] = m;
        break;
      }
      case 19: {
        // The iterator walks the list as it was when it was made.
        cow_ListIter<T> it(l);
        ModelList<T> const before = m;
        if (n > 0) {
          int const i = Index(n);
          plintor_fuzz_Value<T>::Change(m_In, l.Get(i), m[size_t(i)]);
        }
        if (mayGrow) {
          Model v;
          l.Append(plintor_fuzz_Value<T>::Make(m_In, v));
          m.push_back(v);
        }
        CheckWalk(it, before);
        cow_ListIter<T> now(l);
        CheckWalk(now, m);
        break;
      }
      case 20: {
        int const j = Pick();
        bool want = m.size() == m_Models[j].size();
        // The size test comes first and keeps the index into the other model in range.
        for (size_t i = 0; want && i < m.size(); ++i) want = plintor_fuzz_Value<T>::ListEqual(m[i], m_Models[j][i]);
        PLINTOR_FUZZ_CHECK(l.IsEqual(m_Lists[j]) == want);
        break;
      }
      case 21:
        if (m_In.Byte() % 4 == 0) {
          l.Resize(0);
          m.clear();
        }
        break;
      case 22: {
        // A list made with a size hint behaves as any other.
        cow_List<T> hinted(cow_ListWithHint, int(m_In.Number(64)));
        // The contents stay the same, so the model needs no change.
        hinted.Concatenate(l);
        l = hinted;
        break;
      }
      default: {
        int const j = Pick();
        cow_List<T> copy(m_Lists[j]);
        l = copy;
        m = m_Models[j];
        break;
      }
    }
  }

  // Strict order for the sort check. strcmp stops at the first NUL, whereas std::string's own <
  // would go on past it.
  static bool Ordered(Model const& a, Model const& b) {
    if constexpr (std::is_same_v<T, cow_String>)
      return std::strcmp(a.c_str(), b.c_str()) < 0;
    else
      return a < b;
  }

  plintor_fuzz_Reader& m_In;
  cow_List<T> m_Lists[3];
  ModelList<T> m_Models[3];
};

}  // namespace

int plintor_fuzz_cow_list(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  // The remainder picks the type: a first byte of 7 gives 1, the string list.
  switch (in.Byte() % 3) {
    case 0: ListProgram<int>(in).Run(); break;
    case 1: ListProgram<cow_String>(in).Run(); break;
    default: ListProgram<cow_List<int>>(in).Run(); break;
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_cow_list)
