/*
 * Keeps a sequence of 3D points either in one flat float array or in a list of uti_Coord3D, and
 * converts between the two as calls demand. Removing points, or appending where the array cannot
 * take them, moves the points to the list; GetCArray moves them back. m_NumCoord counts points in
 * both forms, while m_ArrayLength counts allocated floats and may exceed three per point, the rest
 * being spare room. operator[] keeps the last point it fetched in m_Scratch under m_ScratchIndex,
 * so code that changes that point or borrows m_Scratch has to call ForgetCached.
 */
#include "uti/uti_CoordCont3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cls/cls_ClassMetadata.h"
#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_CollectionType.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_SimpleArrayPrim.h"
#include "cls/cls_WriteVisitor.h"
#include "cow/cow_abort.h"
#include "uti/uti_CoordHolders.h"
#include "vessik/mem_Alloc.h"

namespace {

// Reading, writing and registration all take their handles from these two functions, which keeps
// the field names in step.
cls_FieldHandle CountField() { return cls_FieldHandle("numCoord", -1); }
cls_FieldHandle ArrayField() { return cls_FieldHandle("tempCoord", -1); }

// From 100 points up, room is made in the list.
constexpr int kListGrowth = 100;

void* ReadCoordCont3D(cls_ReadVisitor const& visitor) { return new uti_CoordCont3D(visitor); }

// Pairs with mem_Free, which releases every array the container owns; n counts floats, not points.
float* NewFloats(size_t n) { return static_cast<float*>(mem_OperatorNewThrow(n * sizeof(float))); }

float* CopyFloats(float const* p, int n) {
  float* copy = NewFloats(static_cast<size_t>(n));
  std::memcpy(copy, p, static_cast<size_t>(n) * sizeof(float));
  return copy;
}

}  // namespace

// Takes ownership of data. Adopt frees it on the paths that do not keep it, including a failed
// allocation, where this object's destructor would not run.
uti_CoordCont3D::uti_CoordCont3D(float* data, int n, int dim)
    : m_NumCoord(0),
      m_Scratch(),
      m_ScratchIndex(kNoIndex),
      m_Array(nullptr),
      m_ArrayLength(0),
      m_List(),
      m_Uid(),
      m_ArrayUid() {
  Adopt(data, n, dim);
}

// Copies the pairs and leaves the caller's array alone, unlike the constructor above. The cast
// adds the const that selects the pairs overload of Append.
uti_CoordCont3D::uti_CoordCont3D(float (*pairs)[2], int n)
    : m_NumCoord(0),
      m_Scratch(),
      m_ScratchIndex(kNoIndex),
      m_Array(nullptr),
      m_ArrayLength(0),
      m_List(),
      m_Uid(),
      m_ArrayUid() {
  Append(const_cast<float const(*)[2]>(pairs), n);
}

// Spare room in a flat array is copied too. The copy shares m_Uid with its source but starts with
// its own default m_ArrayUid and an empty point cache.
uti_CoordCont3D::uti_CoordCont3D(uti_CoordCont3D const& o)
    : m_NumCoord(o.m_NumCoord),
      m_Scratch(),
      m_ScratchIndex(kNoIndex),
      m_Array(o.m_Array ? CopyFloats(o.m_Array, o.m_ArrayLength) : nullptr),
      m_ArrayLength(o.m_Array ? o.m_ArrayLength : 0),
      m_List(o.m_List),
      m_Uid(o.m_Uid),
      m_ArrayUid() {}

// A negative stored count becomes 0, and the final count is the smaller of the stored one and the
// whole points read: a count of 10 with 24 floats read gives 8.
uti_CoordCont3D::uti_CoordCont3D(cls_ReadVisitor const& visitor)
    : m_NumCoord(std::max(visitor.Read(CountField(), 0), 0)),
      m_Scratch(),
      m_ScratchIndex(kNoIndex),
      m_Array(nullptr),
      m_ArrayLength(0),
      m_List(),
      m_Uid(visitor.GetUid()),
      m_ArrayUid() {
  int read = 0;
  try {
    cls_ReadVisitor field(visitor, ArrayField());
    cls_SimpleArrayPrim<float> array(field, &m_ArrayUid);
    int const size = array.Size();
    if (size > 0) {
      m_Array = NewFloats(static_cast<size_t>(size));
      // Floats that Read does not deliver are then zero instead of indeterminate.
      std::memset(m_Array, 0, static_cast<size_t>(size) * sizeof(float));
      m_ArrayLength = size;
      read = array.Read(m_Array, size);
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the array is released
    // here.
    mem_Free(m_Array);
    throw;
  }
  // The stored count is believed only as far as the floats read reach.
  m_NumCoord = std::min(m_NumCoord, read / 3);
}

uti_CoordCont3D::~uti_CoordCont3D() { mem_Free(m_Array); }

uti_CoordCont3D& uti_CoordCont3D::operator=(uti_CoordCont3D const& o) {
  if (this == &o) return *this;
  // Copied before the old array is freed, so a failed allocation leaves this container as it was.
  float* const array = o.m_Array ? CopyFloats(o.m_Array, o.m_ArrayLength) : nullptr;
  mem_Free(m_Array);
  m_Array = array;
  m_ArrayLength = o.m_Array ? o.m_ArrayLength : 0;
  m_NumCoord = o.m_NumCoord;
  m_List = o.m_List;
  m_Uid = o.m_Uid;
  // m_Scratch still holds a point of the old contents.
  ForgetCached();
  return *this;
}

// Owns data from the moment of the call, so it must be memory that mem_Free accepts. Expects
// m_Array to hold nothing that still needs freeing, since it is overwritten. Here n counts floats;
// leftovers short of a point are not counted as one.
void uti_CoordCont3D::Adopt(float* data, int n, int dim) {
  if (n <= 0 || !data) {
    mem_Free(data);
    return;
  }
  if (dim == 2) {
    // With n = 5 this makes 2 points in a new array of 6 floats, and the fifth float is dropped.
    int const k = n / 2;
    float* array = nullptr;
    if (k > 0) {
      try {
        array = NewFloats(3 * static_cast<size_t>(k));
      } catch (...) {
        mem_Free(data);
        throw;
      }
      for (int p = 0; p < k; ++p) {
        array[3 * p] = data[2 * p];
        array[3 * p + 1] = data[2 * p + 1];
        array[3 * p + 2] = 0.0f;
      }
    }
    mem_Free(data);
    m_Array = array;
    m_ArrayLength = 3 * k;
    m_NumCoord = k;
    return;
  }
  // Any dim other than 2 is treated as 3, and the array is kept without copying: n = 7 gives 2
  // points and an array length of 7.
  m_Array = data;
  m_ArrayLength = n;
  m_NumCoord = n / 3;
}

// Const because the logical contents stay the same, yet it frees the array, so a pointer obtained
// from GetCArray is dead afterwards. Each list point is built from bare floats and so gets a fresh
// uid.
void uti_CoordCont3D::ToList() const {
  if (!IsFlat()) return;
  cow_List<uti_Coord3D> list(cow_ListWithHint, m_NumCoord);
  for (int i = 0; i < m_NumCoord; ++i) list.Append(uti_Coord3D(m_Array + 3 * i));
  // The list is complete before the array goes; an exception while building it leaves the flat
  // storage intact.
  m_List = list;
  mem_Free(m_Array);
  m_Array = nullptr;
  m_ArrayLength = 0;
}

// Only coordinates are carried over, so the uids of the list's points are lost. The array fits
// exactly, which means the next single-point Append finds no room and converts back; alternating
// GetCArray with Append therefore copies all points each time.
void uti_CoordCont3D::ToFlat() const {
  if (IsFlat() || m_NumCoord == 0) return;
  float* const array = NewFloats(3 * static_cast<size_t>(m_NumCoord));
  for (int i = 0; i < m_NumCoord; ++i) {
    uti_Coord3D const& p = m_List.ConstGet(i);
    std::memcpy(array + 3 * i, p.c, sizeof p.c);
  }
  m_Array = array;
  m_ArrayLength = 3 * m_NumCoord;
  m_List.Resize(0);
}

// Does no range check; callers make sure that i lies in 0 to m_NumCoord - 1.
void uti_CoordCont3D::Point(int i, float& x, float& y, float& z) const {
  float const* p = IsFlat() ? m_Array + 3 * i : m_List.ConstGet(i).c;
  x = p[0];
  y = p[1];
  z = p[2];
}

// Requires list storage. It overwrites m_Scratch without touching m_ScratchIndex, so callers
// follow it with ForgetCached, once per batch.
void uti_CoordCont3D::AppendToList(float x, float y, float z) {
  m_Scratch.Set(x, y, z);
  m_List.Append(m_Scratch);
  ++m_NumCoord;
}

// Does not free a flat array; SetCArray deals with that next.
void uti_CoordCont3D::ClearAll() {
  m_List.Resize(0);
  ForgetCached();
  m_NumCoord = 0;
}

// ---- appending -----------------------------------------------------------

void uti_CoordCont3D::Append(float x, float y, float z) {
  // In place only when the whole point fits: an array whose length is no
  // multiple of three has room for part of a point at its end.
  if (IsFlat() && 3 * static_cast<int64_t>(m_NumCoord) + 3 <= m_ArrayLength) {
    float* p = m_Array + 3 * m_NumCoord;
    p[0] = x;
    p[1] = y;
    p[2] = z;
    ++m_NumCoord;
    return;
  }
  ToList();
  AppendToList(x, y, z);
  ForgetCached();
}

void uti_CoordCont3D::Append(float x, float y) { Append(x, y, 0.0f); }

// The point goes into the list directly, not through m_Scratch, so the cached point stays valid.
void uti_CoordCont3D::Append(uti_Coord3D const& point) {
  if (IsFlat() && 3 * static_cast<int64_t>(m_NumCoord) + 3 <= m_ArrayLength) {
    std::memcpy(m_Array + 3 * m_NumCoord, point.c, sizeof point.c);
    ++m_NumCoord;
    return;
  }
  ToList();
  m_List.Append(point);
  ++m_NumCoord;
}

// Here n counts floats: 7 floats with dim 3 append 2 points and ignore the last float. Another
// dim, a null pointer or a non-positive n appends nothing.
void uti_CoordCont3D::Append(float const* values, int n, int dim) {
  if ((dim != 2 && dim != 3) || n <= 0 || !values) return;
  int const k = n / dim;
  if (k == 0) return;
  if (!IsFlat() || 3 * (static_cast<int64_t>(m_NumCoord) + k) >= m_ArrayLength) {
    ToList();
    for (int p = 0; p < k; ++p) AppendToList(values[dim * p], values[dim * p + 1], dim == 3 ? values[dim * p + 2] : 0.0f);
    ForgetCached();
    return;
  }
  float* out = m_Array + 3 * m_NumCoord;
  if (dim == 3) {
    std::memcpy(out, values, 3 * static_cast<size_t>(k) * sizeof(float));
  } else {
    for (int p = 0; p < k; ++p) {
      out[3 * p] = values[2 * p];
      out[3 * p + 1] = values[2 * p + 1];
      out[3 * p + 2] = 0.0f;
    }
  }
  m_NumCoord += k;
}

// In this overload and the next, n counts points, and the container moves to list storage even
// when the array has spare room.
void uti_CoordCont3D::Append(float const (*points)[3], int n) {
  if (n <= 0 || !points) return;
  ToList();
  for (int p = 0; p < n; ++p) AppendToList(points[p][0], points[p][1], points[p][2]);
  ForgetCached();
}

void uti_CoordCont3D::Append(float const (*pairs)[2], int n) {
  if (n <= 0 || !pairs) return;
  ToList();
  for (int p = 0; p < n; ++p) AppendToList(pairs[p][0], pairs[p][1], 0.0f);
  ForgetCached();
}

void uti_CoordCont3D::Append(cow_List<uti_Coord3D> const& points) {
  ToList();
  // Taken before the list grows, so it is the number of incoming points.
  int const n = points.Length();
  m_List.Concatenate(points);
  m_NumCoord += n;
}

void uti_CoordCont3D::Append(uti_CoordCont3D const& other) {
  // Converting a copy leaves other in its own storage form and lets a container be appended to
  // itself.
  uti_CoordCont3D copy(other);
  copy.ToList();
  Append(copy.m_List);
}

// ---- flat array ------------------------------------------------------------

void uti_CoordCont3D::SetCArray(float* data, int n, int dim) {
  ClearAll();
  // The container's own array handed back is taken over, not freed first.
  if (m_Array != data) mem_Free(m_Array);
  // Cleared first because Adopt returns without setting m_Array when it rejects its input, which
  // would leave a pointer to freed memory.
  m_Array = nullptr;
  m_ArrayLength = 0;
  Adopt(data, n, dim);
}

// The container keeps ownership. The pointer lasts until the array is replaced or converted to the
// list, and an empty container in list storage has no array to return.
float const* uti_CoordCont3D::GetCArray() const {
  ToFlat();
  return m_Array;
}

// ---- single points -------------------------------------------------------

bool uti_CoordCont3D::GetCoord(int i, float& x, float& y, float& z) const {
  // On failure the output arguments keep their values.
  if (i < 0 || i >= m_NumCoord) return false;
  Point(i, x, y, z);
  return true;
}

bool uti_CoordCont3D::GetCoord(int i, float& x, float& y) const {
  float z = 0.0f;
  return GetCoord(i, x, y, z);
}

// Although const, this writes the cache, just as GetCArray may change the storage, so threads
// reading the same container need a lock.
uti_Coord3D uti_CoordCont3D::operator[](int i) const {
  if (i < 0 || i >= m_NumCoord) cow_abort();
  if (i != m_ScratchIndex) {
    if (IsFlat())
      m_Scratch.Set(m_Array[3 * i], m_Array[3 * i + 1], m_Array[3 * i + 2]);
    else
      m_Scratch = m_List.ConstGet(i);
    m_ScratchIndex = i;
  }
  return m_Scratch;
}

// An index equal to the count appends, so points can be filled in order from 0; a larger one is
// refused.
bool uti_CoordCont3D::SetCoord(int i, float x, float y, float z) {
  if (i < 0 || i > m_NumCoord) return false;
  if (i == m_NumCoord) {
    Append(x, y, z);
    return true;
  }
  if (IsFlat()) {
    float* p = m_Array + 3 * i;
    p[0] = x;
    p[1] = y;
    p[2] = z;
    // This path does not use m_Scratch, so the cache goes stale only if it holds point i.
    if (m_ScratchIndex == i) ForgetCached();
    return true;
  }
  m_Scratch.Set(x, y, z);
  m_List.Get(i) = m_Scratch;
  // m_Scratch was borrowed for the new value, so whatever index it was cached under no longer
  // matches.
  ForgetCached();
  return true;
}

bool uti_CoordCont3D::SetCoord(int i, uti_Coord3D const& point) { return SetCoord(i, point.c[0], point.c[1], point.c[2]); }

bool uti_CoordCont3D::SetCoord(int i, float const (&xyz)[3]) { return SetCoord(i, xyz[0], xyz[1], xyz[2]); }

bool uti_CoordCont3D::SetCoord(int i, float const (&xy)[2]) { return SetCoord(i, xy[0], xy[1], 0.0f); }

// ---- removing and growing ------------------------------------------------

bool uti_CoordCont3D::Remove(int i) {
  if (i < 0 || i >= m_NumCoord) return false;
  // Points after i move down by one, so a cached index could name a different point.
  ForgetCached();
  ToList();
  m_List.RemoveIndex(i);
  --m_NumCoord;
  return true;
}

bool uti_CoordCont3D::Remove(int const* indices, int n) {
  if (n < 0 || (n > 0 && !indices)) return false;
  return RemoveEach(n, [indices](int k) { return indices[k]; });
}

bool uti_CoordCont3D::Remove(cow_List<int> const& indices) {
  return RemoveEach(indices.Length(), [&indices](int k) { return indices.ConstGet(k); });
}

template <class Index>
bool uti_CoordCont3D::RemoveEach(int n, Index const& index) {
  // All indices are checked before anything changes, so one bad index leaves the points untouched.
  for (int k = 0; k < n; ++k)
    if (index(k) < 0 || index(k) >= m_NumCoord) return false;
  ForgetCached();
  if (n == 0) return true;
  ToList();
  // Frees the marks on an exception as well as on return.
  struct Marks {
    unsigned char* m_Removed;
    ~Marks() { mem_Free(m_Removed); }
  } marks{static_cast<unsigned char*>(mem_OperatorNewThrow(static_cast<size_t>(m_NumCoord)))};
  std::memset(marks.m_Removed, 0, static_cast<size_t>(m_NumCoord));
  // Indices refer to positions before the removal, and marking makes duplicates harmless: removing
  // 1, 1 and 3 from 5 points keeps 3.
  for (int k = 0; k < n; ++k) marks.m_Removed[index(k)] = 1;
  int kept = 0;
  for (int i = 0; i < m_NumCoord; ++i) kept += marks.m_Removed[i] ? 0 : 1;
  cow_List<uti_Coord3D> list(cow_ListWithHint, kept);
  for (int i = 0; i < m_NumCoord; ++i)
    if (!marks.m_Removed[i]) list.Append(m_List.ConstGet(i));
  m_List = list;
  m_NumCoord = kept;
  return true;
}

// Expects n between 0 and m_NumCoord. A flat array keeps its size, and the cut points become spare
// room.
void uti_CoordCont3D::Truncate(int n) {
  if (!IsFlat()) m_List.Resize(n);
  if (m_ScratchIndex != kNoIndex && m_ScratchIndex >= n) ForgetCached();
  m_NumCoord = n;
}

// An n below the current count cuts points off, and a negative n empties the container.
bool uti_CoordCont3D::Grow(int n) {
  if (n <= m_NumCoord) {
    Truncate(std::max(n, 0));
    return true;
  }
  if (m_NumCoord != 0 && (!IsFlat() || n >= kListGrowth)) {
    ToList();
    m_List.Resize(n);
    return true;
  }
  // This path reserves room without changing m_NumCoord: Grow(50) on an empty container without an
  // array allocates 150 floats, and 50 single points can then be appended in place.
  int64_t const floats = 3 * static_cast<int64_t>(n);
  if (floats <= m_ArrayLength) return true;
  // The length is kept in an int, so an n above 715827882 is refused.
  if (floats > INT32_MAX) return false;
  float* const array = static_cast<float*>(mem_Malloc(static_cast<size_t>(floats) * sizeof(float)));
  // The old storage has not been touched yet, so the container is still usable after a false
  // result.
  if (!array) return false;
  std::memset(array, 0, static_cast<size_t>(floats) * sizeof(float));
  if (m_NumCoord != 0) std::memcpy(array, m_Array, 3 * static_cast<size_t>(m_NumCoord) * sizeof(float));
  mem_Free(m_Array);
  m_Array = array;
  m_ArrayLength = static_cast<int>(floats);
  // An empty container in list storage becomes flat: its list is empty.
  m_List.Resize(0);
  return true;
}

// ---- comparing -------------------------------------------------------------

bool uti_CoordCont3D::AreCoordsEqual(int i, int j, float tol) const {
  if (i < 0 || j < 0 || i >= m_NumCoord || j >= m_NumCoord) return false;
  float a[3], b[3];
  Point(i, a[0], a[1], a[2]);
  Point(j, b[0], b[1], b[2]);
  double const dx = double(a[0]) - b[0], dy = double(a[1]) - b[1], dz = double(a[2]) - b[2];
  float const d = static_cast<float>(dx * dx + dy * dy + dz * dz);
  float const t = static_cast<float>(std::fabs(double(tol) * tol));
  // Strict comparison: points 0.5 apart with tol 0.5 give 0.25 > 0.25, which is false, and tol 0
  // makes even a point and itself unequal.
  return t > d;
}

bool uti_CoordCont3D::operator==(uti_CoordCont3D const& o) const {
  if (m_NumCoord != o.m_NumCoord) return false;
  if (IsFlat() && o.IsFlat())
    return m_ArrayLength == o.m_ArrayLength &&
           std::memcmp(m_Array, o.m_Array, static_cast<size_t>(m_ArrayLength) * sizeof(float)) == 0;
  if (!IsFlat() && !o.IsFlat()) return m_List.IsEqual(o.m_List);
  // Mixed storage is compared through Point, which spares converting either side.
  for (int i = 0; i < m_NumCoord; ++i) {
    float a[3], b[3];
    Point(i, a[0], a[1], a[2]);
    o.Point(i, b[0], b[1], b[2]);
    if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return false;
  }
  return true;
}

// ---- persistence ---------------------------------------------------------

uint32_t uti_CoordCont3D::DynTypeId() const { return TypeId(); }

void uti_CoordCont3D::DBWrite(cls_WriteVisitor const& visitor) const {
  cls_SimpleArrayPrim<float> array(m_ArrayUid, 3);
  if (!visitor.StartWrite(TypeId(), m_Uid)) return;
  visitor.Write(CountField(), m_NumCoord);
  {
    // The inner block ends the field visitor before the first float is written.
    cls_WriteVisitor field(visitor, ArrayField(), nullptr, &array);
    array.DBWrite(field);
  }
  if (IsFlat()) {
    // Spare room is left out, so the float count agrees with the stored point count.
    array.Write(m_Array, 3 * m_NumCoord);
    return;
  }
  for (int i = 0; i < m_NumCoord; ++i) {
    uti_Coord3D const& p = m_List.ConstGet(i);
    // Produces the same sequence of floats as the flat branch, so a reader need not know which
    // storage was written.
    for (float v : p.c) array.Write(&v, 1);
  }
}

// Registers the two fields that DBWrite writes and the reading constructor reads.
void uti_CoordCont3D::InitializeMetadata(cls_ClassRegistrar& registrar) {
  registrar.CreateClassMD("uti_CoordCont3D", TypeId(), 203, &ReadCoordCont3D, 1)
      .AddDtor(&cls_ReleaseCowHook<uti_CoordCont3DCow>)
      .AddAttribute(CountField(), cls_AttrInt, 1, cls_NoCollection)
      .AddAttribute(ArrayField(), cls_AttrReference, cls_SimpleArrayPrim<float>::TypeId(),
                    cls_CollectionTypeFix(static_cast<cls_CollectionType>(50), static_cast<float*>(nullptr)));
}
