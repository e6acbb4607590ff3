/*
 * Drives one uti_CoordCont3D through long random sequences of operations and applies the same
 * change to a plain vector of points, then demands that both hold the same points in the same
 * order. ModelRun draws one operation per step, updates container and model together, and ends the
 * step with a full comparison. Copies taken on the way are kept beside the model they had at that
 * moment and compared later, which shows whether a change to one container leaks into another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "uti/uti_CoordCont3D.h"
#include "uti_library_test.h"
#include "vessik/mem_Alloc.h"

namespace {

typedef std::vector<std::array<float, 3>> Model;

class CoordContainerModel : public UtiLibraryTest {};

// The indexes just outside the range, -1 and the size itself, must be refused. A failed ASSERT
// leaves this function but not its caller, so the test loop has to look for fatal failures itself.
void ExpectHolds(uti_CoordCont3D const& c, Model const& m, int step) {
  ASSERT_EQ(c.GetNumCoord(), static_cast<int>(m.size())) << "step " << step;
  for (size_t i = 0; i < m.size(); ++i) {
    float x = -1, y = -1, z = -1;
    ASSERT_TRUE(c.GetCoord(static_cast<int>(i), x, y, z)) << "step " << step;
    ASSERT_EQ((std::array<float, 3>{x, y, z}), m[i]) << "step " << step << " point " << i;
  }
  float x, y, z;
  EXPECT_FALSE(c.GetCoord(static_cast<int>(m.size()), x, y, z));
  EXPECT_FALSE(c.GetCoord(-1, x, y, z));
}

// A buffer of the core library's allocator holding the values.
float* Buffer(std::vector<float> const& values) {
  // One extra float keeps the request above zero bytes for an empty vector. The block is not freed
  // here.
  float* p = static_cast<float*>(mem_Malloc((values.size() + 1) * sizeof(float)));
  if (!values.empty()) std::memcpy(p, values.data(), values.size() * sizeof(float));
  return p;
}

class ModelRun {
 public:
  explicit ModelRun(unsigned seed) : m_Random(seed), m_C(nullptr, 0, 3) {}

  // Quarters between -250 and 250 are exact in a float, so coordinates can be compared with ==
  // after passing through the container.
  float Value() { return static_cast<float>(std::uniform_int_distribution<int>(-1000, 1000)(m_Random)) / 4.0f; }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Random); }
  int Count() const { return static_cast<int>(m_M.size()); }

  void Step(int step) {
    // Keep the container small enough to check whole after every step.
    int const op = Count() > 400 ? 15 : Int(0, 20);
    switch (op) {
      case 0: {
        float x = Value(), y = Value(), z = Value();
        m_C.Append(x, y, z);
        m_M.push_back({x, y, z});
        break;
      }
      case 1: {
        float x = Value(), y = Value();
        m_C.Append(x, y);
        m_M.push_back({x, y, 0});
        break;
      }
      case 2: {
        float xyz[3] = {Value(), Value(), Value()};
        m_C.Append(uti_Coord3D(xyz));
        m_M.push_back({xyz[0], xyz[1], xyz[2]});
        break;
      }
      case 3: {
        int const dim = Int(0, 4);
        // n counts floats, not points, and may be negative; a dimension other than 2 or 3 must add
        // nothing. With n = 7 and dim = 3 the points start at 0 and 3, and the seventh float is
        // dropped.
        int const n = Int(-2, 20);
        std::vector<float> v(static_cast<size_t>(n > 0 ? n : 0));
        for (float& f : v) f = Value();
        m_C.Append(v.data(), n, dim);
        if ((dim == 2 || dim == 3) && n > 0)
          for (int p = 0; p + dim <= n; p += dim) m_M.push_back({v[p], v[p + 1], dim == 3 ? v[p + 2] : 0.0f});
        break;
      }
      case 4: {
        int const n = Int(-1, 6);
        float v[6][3];
        for (auto& p : v)
          for (float& f : p) f = Value();
        m_C.Append(v, n);
        for (int p = 0; p < n; ++p) m_M.push_back({v[p][0], v[p][1], v[p][2]});
        break;
      }
      case 5: {
        int const n = Int(-1, 6);
        float v[6][2];
        for (auto& p : v)
          for (float& f : p) f = Value();
        m_C.Append(v, n);
        for (int p = 0; p < n; ++p) m_M.push_back({v[p][0], v[p][1], 0});
        break;
      }
      case 6: {
        cow_List<uti_Coord3D> list;
        for (int n = Int(0, 5); n > 0; --n) {
          float xyz[3] = {Value(), Value(), Value()};
          list.Append(uti_Coord3D(xyz));
          m_M.push_back({xyz[0], xyz[1], xyz[2]});
        }
        m_C.Append(list);
        break;
      }
      case 7: {
        // Appending the container to itself doubles it, so this is tried below 60 points. The
        // model is copied first because a vector must not insert a range of its own elements.
        if (Count() < 60 && Int(0, 1) == 0) {
          m_C.Append(m_C);
          Model const copy = m_M;
          m_M.insert(m_M.end(), copy.begin(), copy.end());
        } else if (!m_Aside.empty()) {
          auto const& [c, m] = m_Aside[static_cast<size_t>(Int(0, static_cast<int>(m_Aside.size()) - 1))];
          m_C.Append(c);
          m_M.insert(m_M.end(), m.begin(), m.end());
        }
        break;
      }
      case 8: {
        // The range reaches one step past both ends: -1 and Count() + 1 must be refused, while
        // Count() is accepted and appends the point.
        int const i = Int(-1, Count() + 1);
        float x = Value(), y = Value(), z = Value();
        bool const ok = i >= 0 && i <= Count();
        switch (Int(0, 3)) {
          case 0: EXPECT_EQ(m_C.SetCoord(i, x, y, z), ok); break;
          case 1: {
            float xyz[3] = {x, y, z};
            EXPECT_EQ(m_C.SetCoord(i, uti_Coord3D(xyz)), ok);
            break;
          }
          case 2: {
            float const xyz[3] = {x, y, z};
            EXPECT_EQ(m_C.SetCoord(i, xyz), ok);
            break;
          }
          default: {
            float const xy[2] = {x, y};
            // The two-value form sets z to zero, and the model update below uses this variable.
            z = 0;
            EXPECT_EQ(m_C.SetCoord(i, xy), ok);
            break;
          }
        }
        if (ok) {
          if (i == Count())
            m_M.push_back({x, y, z});
          else
            m_M[static_cast<size_t>(i)] = {x, y, z};
        }
        break;
      }
      case 9: {
        int const i = Int(-1, Count());
        bool const ok = i >= 0 && i < Count();
        EXPECT_EQ(m_C.Remove(i), ok);
        if (ok) m_M.erase(m_M.begin() + i);
        break;
      }
      case 10:
      case 11: {
        std::vector<int> idx;
        bool ok = true;
        for (int n = Int(0, 4); n > 0; --n) {
          // About one pick in ten may be out of range. An empty container also takes this branch,
          // since Int(0, -1) would be an invalid range for the distribution.
          int const i = Int(0, 9) == 0 || Count() == 0 ? Int(-1, Count()) : Int(0, Count() - 1);
          // A single bad index must make the whole removal fail and leave the points as they were.
          if (i < 0 || i >= Count()) ok = false;
          idx.push_back(i);
        }
        if (!ok && Int(0, 1) == 0) idx.clear(), ok = true;
        bool got;
        if (op == 10) {
          got = m_C.Remove(idx.data(), static_cast<int>(idx.size()));
        } else {
          cow_List<int> list;
          for (int i : idx) list.Append(i);
          got = m_C.Remove(list);
        }
        EXPECT_EQ(got, ok);
        if (ok) {
          // The indexes mean positions before the removal, and a repeated one removes its point
          // once: {2, 0, 2} on four points keeps the second and the fourth.
          std::vector<bool> gone(m_M.size());
          for (int i : idx) gone[static_cast<size_t>(i)] = true;
          Model kept;
          for (size_t i = 0; i < m_M.size(); ++i)
            if (!gone[i]) kept.push_back(m_M[i]);
          m_M = kept;
        }
        break;
      }
      case 12: {
        // A third of the calls ask for at most the present count, which cuts the points off at n,
        // or at zero for a negative n. Larger values must leave the points unchanged.
        int const n = Int(0, 2) == 0 ? Int(-2, Count()) : Int(Count(), Count() + 150);
        EXPECT_TRUE(m_C.Grow(n));
        if (n < Count()) m_M.resize(static_cast<size_t>(n < 0 ? 0 : n));
        break;
      }
      case 13: {
        float const* p = m_C.GetCArray();
        if (m_M.empty()) break;
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < m_M.size(); ++i)
          ASSERT_EQ((std::array<float, 3>{p[3 * i], p[3 * i + 1], p[3 * i + 2]}), m_M[i]) << "step " << step;
        break;
      }
      case 14: {
        int const dim = Int(2, 3);
        int const n = Int(-1, 40);
        std::vector<float> v(static_cast<size_t>(n > 0 ? n : 0));
        for (float& f : v) f = Value();
        m_C.SetCArray(Buffer(v), n, dim);
        m_M.clear();
        for (int p = 0; p + dim <= n; p += dim) m_M.push_back({v[p], v[p + 1], dim == 3 ? v[p + 2] : 0.0f});
        break;
      }
      case 15:
        m_C.ClearAll();
        m_M.clear();
        break;
      case 16:
        // The first eight saves use the copy constructor; later ones assign over a random slot, so
        // both ways of copying are exercised.
        if (m_Aside.size() < 8) {
          m_Aside.emplace_back(m_C, m_M);
        } else {
          auto& [c, m] = m_Aside[static_cast<size_t>(Int(0, 7))];
          c = m_C;
          m = m_M;
        }
        break;
      case 17:
        if (!m_Aside.empty()) {
          auto const& [c, m] = m_Aside[static_cast<size_t>(Int(0, static_cast<int>(m_Aside.size()) - 1))];
          m_C = c;
          m_M = m;
        }
        break;
      case 18:
        if (Count() > 0) {
          int const i = Int(0, Count() - 1);
          uti_Coord3D const p = m_C[i];
          EXPECT_EQ((std::array<float, 3>{p[0], p[1], p[2]}), m_M[static_cast<size_t>(i)]) << "step " << step;
        }
        break;
      case 19:
        if (Count() > 0) {
          int const i = Int(0, Count() - 1), j = Int(0, Count() - 1);
          float const tol = static_cast<float>(Int(0, 400));
          auto const& a = m_M[static_cast<size_t>(i)];
          auto const& b = m_M[static_cast<size_t>(j)];
          double d = 0;
          for (int k = 0; k < 3; ++k) d += (double(a[k]) - b[k]) * (double(a[k]) - b[k]);
          // The comparison is strict: two points exactly tol apart are not equal, and with tol = 0
          // not even a point and itself. For a difference of (3, 4, 0) and tol = 5 both sides are
          // 25 and the result is false.
          EXPECT_EQ(m_C.AreCoordsEqual(i, j, tol), float(double(tol) * tol) > float(d));
        }
        break;
      default: {
        // A copy made now equals the container, whichever storages.
        uti_CoordCont3D const copy(m_C);
        EXPECT_TRUE(copy == m_C);
        break;
      }
    }
    ExpectHolds(m_C, m_M, step);
  }

  void CheckAside() {
    for (auto const& [c, m] : m_Aside) ExpectHolds(c, m, -1);
  }

 private:
  std::mt19937 m_Random;
  uti_CoordCont3D m_C;
  Model m_M;
  std::vector<std::pair<uti_CoordCont3D, Model>> m_Aside;
};

TEST_F(CoordContainerModel, RandomOperationsKeepEveryPoint) {
  for (unsigned seed : {1u, 7u, 2026u}) {
    SCOPED_TRACE(seed);
    ModelRun run(seed);
    for (int step = 0; step < 4000; ++step) {
      run.Step(step);
      if (::testing::Test::HasFatalFailure()) return;
      if (step % 500 == 0) run.CheckAside();
    }
    // Copies and assignments kept aside are unchanged by what came later.
    run.CheckAside();
  }
}

}  // namespace
