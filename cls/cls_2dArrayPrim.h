#ifndef CLS_CLS_2DARRAYPRIM_H
#define CLS_CLS_2DARRAYPRIM_H

#include "cls/cls_ArrayPrim.h"
#include "typ/plintor_api.h"

// The persistent block array addressed by row and column: element (i, j)
// is element NCols() * i + j of the one-dimensional array. Only that flat
// index is range-tested (0 .. Size()); i and j are not on their own. The
// row length is 1 unless set with SetNCols or copied with the array; it is
// not stored.
template <class T>
class cls_2dArrayPrim : public cls_ArrayPrim<T> {
 public:
  typedef cls_ArrayPrim<T> Base;
  typedef typename Base::Buffer Buffer;

  cls_2dArrayPrim();
  cls_2dArrayPrim(cls_2dArrayPrim const& o);
  explicit cls_2dArrayPrim(cls_ReadVisitor const& v);
  ~cls_2dArrayPrim() override;
  cls_2dArrayPrim& operator=(cls_2dArrayPrim const& o);

  // Sets the row length; a length below 1 is refused (false, unchanged).
  bool SetNCols(int n);
  int NCols() const { return m_NCols; }

  T& Get(int i, int j);
  T const& ConstGet(int i, int j) const;
  void Append(T const& x);
  void AppendBlock(T const* p, int n);

  // Writes under the two-dimensional collection type.
  void DBWrite(cls_WriteVisitor const& v) const override;

  // A new array made with the read constructor, for class metadata.
  static void* Create(cls_ReadVisitor const& v);

 private:
  typedef typename Base::Messages Messages;
  static Messages const s_Messages;

  Buffer* GetBuffer(int i) const;
  // The flat index of (i, j), or -1 when it lies outside 0 .. Size().
  int FlatIndex(int i, int j) const;

  int m_NCols;
};

extern template class PLINTOR_API cls_2dArrayPrim<float>;
extern template class PLINTOR_API cls_2dArrayPrim<double>;

#endif
