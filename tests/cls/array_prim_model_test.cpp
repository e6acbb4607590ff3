#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "array_support.h"
#include "cls/cls_ArrayPrim.h"

namespace {

template <class T>
T MakeValue(int k) {
  return static_cast<T>(k);
}
template <>
bool MakeValue<bool>(int k) {
  return (k & 1) != 0;
}
template <>
cow_String MakeValue<cow_String>(int k) {
  return cow_String(std::to_string(k).c_str());
}

// Random operations on an array over the fake list agent against a vector
// that holds what the array's elements must be. Every agent the array gets
// keeps the one stored list; a detached array is written again at once, so
// that every element stays reachable. Elements behind a shortened length
// may stay in storage (SetLength sets the count only): storage must equal
// the model up to its length.
template <class T>
class ArrayPrimModel : public ArrayStoreTest {
 protected:
  typedef cls_ArrayPrim<T> Array;

  void Attach() {
    // An empty array would take over the stored length instead.
    if (m_Model.empty()) m_Record.m_List.clear();
    ::testing::internal::CaptureStderr();  // a filled list reports its index conflict
    this->Write(*m_Array, m_Agent);
    ::testing::internal::GetCapturedStderr();
    m_Attached = true;
  }

  void Check(int i) {
    ASSERT_EQ(m_Array->ConstGet(i), m_Model[i]) << "index " << i << " of " << m_Model.size();
  }

  void Run(unsigned seed, int operations) {
    std::mt19937 rng(seed);
    m_Array = std::make_unique<Array>();
    m_Model.clear();
    m_Record.m_List.clear();
    m_Attached = false;
    int serial = 1;
    auto index = [&]() { return static_cast<int>(rng() % m_Model.size()); };
    for (int op = 0; op < operations; ++op) {
      ASSERT_EQ(m_Array->Size(), static_cast<int>(m_Model.size()));
      m_Store.m_Log.clear();
      unsigned const what = rng() % 100;
      if (what < 25) {  // append a run
        int const n = 1 + static_cast<int>(rng() % (rng() % 8 == 0 ? 3000 : 40));
        for (int k = 0; k < n; ++k) {
          T const v = MakeValue<T>(serial++);
          m_Array->Append(v);
          m_Model.push_back(v);
        }
      } else if (what < 45 && !m_Model.empty()) {  // read
        int const i = index();
        Check(i);
        if (HasFatalFailure()) return;
      } else if (what < 60 && !m_Model.empty()) {  // write
        int const i = index();
        T const v = MakeValue<T>(serial++);
        m_Array->Get(i) = v;
        m_Model[i] = v;
      } else if (what < 63) {  // shorten
        int const n = m_Model.empty() ? 0 : index();
        m_Array->SetLength(n);
        m_Model.resize(n);
      } else if (what < 66 && m_Attached) {  // lengthen over elements storage lacks: short reads
        m_Array->Flush();
        m_Array->Release();
        m_Record.m_List.resize(m_Model.size());
        int const n = static_cast<int>(m_Model.size() + rng() % 3000);
        m_Array->SetLength(n);
        m_Model.resize(n, T());
      } else if (what < 70) {
        m_Array->Flush();
      } else if (what < 74) {
        m_Array->Release();
      } else if (what < 76 && m_Attached) {  // storage rewritten behind the array, same contents
        m_Array->Flush();
        m_Record.m_List.resize(m_Model.size());
        m_Agent->m_Stale = true;
        EXPECT_TRUE(m_Array->Refresh());
        m_Agent->m_Stale = false;
      } else if (what < 80) {  // a copy takes over; the original goes
        auto copy = std::make_unique<Array>(*m_Array);
        m_Array = std::move(copy);
      } else if (what < 84) {  // an assigned array takes over; the original goes
        auto other = std::make_unique<Array>();
        *other = *m_Array;
        m_Array.swap(other);
      } else if (what < 86) {  // a copy's change is seen through the shared blocks
        if (m_Model.empty()) continue;
        int const i = index();
        T const v = MakeValue<T>(serial++);
        {
          Array copy(*m_Array);
          copy.Get(i) = v;
        }
        m_Model[i] = v;
      } else if (what < 88) {
        m_Array->Detach();
        if (m_Attached) Attach();
      } else if (what < 93) {  // append a block straight to storage
        int const n = static_cast<int>(rng() % 2500);
        std::unique_ptr<T[]> values(new T[n + 1]());  // not vector: vector<bool> has no data()
        for (int k = 0; k < n; ++k) values[k] = MakeValue<T>(serial++);
        if (!m_Attached) {
          ::testing::internal::CaptureStderr();
          m_Array->AppendBlock(values.get(), n);
          ASSERT_EQ(::testing::internal::GetCapturedStderr(),
                    "cls_ArrayPrim::AppendBlock: Collection must be associated with a database for this method.");
        } else {
          m_Array->AppendBlock(values.get(), n);
          m_Model.insert(m_Model.end(), values.get(), values.get() + n);
        }
      } else if (what < 95 && !m_Attached) {
        Attach();
      } else if (!m_Model.empty()) {  // a walk across the array
        int const step = 1 + static_cast<int>(rng() % 700);
        for (int i = 0; i < static_cast<int>(m_Model.size()); i += step) {
          Check(i);
          if (HasFatalFailure()) return;
        }
      }
    }
    if (!m_Attached) Attach();
    for (int i = 0; i < static_cast<int>(m_Model.size()); ++i) {
      Check(i);
      if (HasFatalFailure()) return;
    }
    // Storage is complete once the last holder is gone.
    m_Array.reset();
    EXPECT_EQ(m_Store.m_Live, 0);
    // Elements of a lengthened array that were never written are not in
    // storage: a short read gives them as T().
    for (size_t k = 0; k < m_Model.size(); ++k) {
      if (k < m_Record.m_List.size())
        ASSERT_EQ(this->template Stored<T>(static_cast<int>(k)), m_Model[k]) << k;
      else
        ASSERT_EQ(m_Model[k], T()) << k;
    }
  }

  std::unique_ptr<Array> m_Array;
  std::vector<T> m_Model;
  bool m_Attached = false;
  // The agent of the last write, which every holder shares.
  fake_AgentListPrim<T>* m_Agent = nullptr;
};

typedef ::testing::Types<int, float, double, bool, cow_String> ElementTypes;
TYPED_TEST_SUITE(ArrayPrimModel, ElementTypes);

TYPED_TEST(ArrayPrimModel, RandomOperationsKeepTheArrayAndItsStorageInStep) {
  for (unsigned seed : {1u, 2u, 3u}) {
    this->Run(seed * 7919u, 3000);
    if (this->HasFatalFailure()) return;
  }
}

}  // namespace
