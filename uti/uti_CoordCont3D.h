#ifndef UTI_UTI_COORDCONT3D_H
#define UTI_UTI_COORDCONT3D_H

#include <cstdint>

#include "cls/cls_Uid.h"
#include "cow/cow_List.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "uti/uti_Coord3D.h"
#include "uti/uti_Coord3DList.h"

class cls_ClassRegistrar;
class cls_ReadVisitor;
class cls_WriteVisitor;

// A persistent, growable sequence of 3-D points in one of two storages: a
// flat array of x, y, z triples that callers hand in and take out, or a
// copy-on-write list of points that takes appends, insertions and removals
// cheaply. The container is flat while it has an array (whose spare room
// counts as capacity) and holds its points in the list otherwise; it moves
// between the two as operations need.
//
// Buffers handed to the constructor and to SetCArray must come from the
// core library's allocator (mem_Malloc), which frees them.
//
// Indices run from 0 to the count - 1 (SetCoord also takes the count,
// which appends); the checking members answer false outside that range and
// operator[] ends the process.
//
// Stored as "numCoord" and a persistent float array "tempCoord" of the
// points' coordinates; a read container is flat, and its count is at most
// a third of the floats it read.
class PLINTOR_API uti_CoordCont3D : public mem_AllocationOperators {
 public:
  // Takes over data, which holds n floats. dim 2: x, y pairs, copied into a
  // new array with z = 0 and data freed; any other dim: data becomes the
  // flat array of n / 3 points. Values past the last whole point are spare
  // room (dim 3) or ignored (dim 2); a negative or zero n holds no points.
  uti_CoordCont3D(float* data, int n, int dim);
  // The n pairs as points with z = 0, in list storage.
  uti_CoordCont3D(float (*pairs)[2], int n);
  // Own copy of the flat array, shared list and identity, a new array
  // identity, no cached point.
  uti_CoordCont3D(uti_CoordCont3D const& o);
  explicit uti_CoordCont3D(cls_ReadVisitor const& visitor);
  virtual ~uti_CoordCont3D();
  uti_CoordCont3D& operator=(uti_CoordCont3D const& o);

  // No points; a flat array stays as spare room.
  void ClearAll();
  int GetNumCoord() const { return m_NumCoord; }

  void Append(float x, float y, float z);
  void Append(float x, float y);
  void Append(uti_Coord3D const& point);
  // n / dim points from n values of dimension 2 (z = 0) or 3; any other
  // dimension, or a negative n, appends nothing.
  void Append(float const* values, int n, int dim);
  void Append(float const (*points)[3], int n);
  void Append(float const (*pairs)[2], int n);
  void Append(cow_List<uti_Coord3D> const& points);
  void Append(uti_CoordCont3D const& other);

  // Empties the container, frees its array and takes data as the first
  // constructor does.
  void SetCArray(float* data, int n, int dim);
  // The points as x, y, z triples, moving them to flat storage first; null
  // for an empty container without an array. The container owns the array.
  float const* GetCArray() const;

  bool GetCoord(int i, float& x, float& y, float& z) const;
  bool GetCoord(int i, float& x, float& y) const;
  // Point i, cached until an operation changes it.
  uti_Coord3D operator[](int i) const;

  // i equal to the count appends.
  bool SetCoord(int i, float x, float y, float z);
  bool SetCoord(int i, uti_Coord3D const& point);
  bool SetCoord(int i, float const (&xyz)[3]);
  bool SetCoord(int i, float const (&xy)[2]);

  bool Remove(int i);
  // Removes the points at the indices, all numbered as before the call;
  // nothing when one of them is out of range.
  bool Remove(int const* indices, int n);
  bool Remove(cow_List<int> const& indices);

  // Room for n points: flat below 100 points, list storage from 100 up
  // when there are points. An n not above the count truncates to n (0 for
  // a negative n). False when a new array cannot be allocated.
  bool Grow(int n);

  // Whether points i and j lie closer than tol (a squared distance below
  // tol squared); a tolerance of 0 never gives true.
  bool AreCoordsEqual(int i, int j, float tol) const;
  // Equal counts and points. Two flat containers also need equal arrays
  // over their whole length, spare room included.
  bool operator==(uti_CoordCont3D const& o) const;
  bool operator!=(uti_CoordCont3D const& o) const { return !(*this == o); }

  virtual uint32_t DynTypeId() const;
  virtual void DBWrite(cls_WriteVisitor const& visitor) const;

  static uint32_t TypeId() { return 0x2001D; }
  static void InitializeMetadata(cls_ClassRegistrar& registrar);

  cls_Uid const& GetUid() const { return m_Uid; }

 private:
  static constexpr int kNoIndex = 0x7FFFFFFF;

  bool IsFlat() const { return m_Array != nullptr; }
  void Adopt(float* data, int n, int dim);
  void ToList() const;
  void ToFlat() const;
  void Point(int i, float& x, float& y, float& z) const;
  void AppendToList(float x, float y, float z);
  void ForgetCached() const { m_ScratchIndex = kNoIndex; }
  void Truncate(int n);
  // Removes the points at index(0) .. index(n - 1), after checking them all.
  template <class Index>
  bool RemoveEach(int n, Index const& index);

  int m_NumCoord;
  mutable uti_Coord3D m_Scratch;
  mutable int m_ScratchIndex;
  // Set exactly when the container is flat; m_ArrayLength is then at
  // least 1 and m_List is empty.
  mutable float* m_Array;
  mutable int m_ArrayLength;
  mutable cow_List<uti_Coord3D> m_List;
  cls_Uid m_Uid;
  // The stored array's identity, which a write takes back from the array.
  mutable cls_Uid m_ArrayUid;
};

#endif
