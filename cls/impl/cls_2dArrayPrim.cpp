// The two-dimensional persistent array of float and double.
#include "cls/cls_2dArrayPrim.h"

#include <cstdint>

#include "cls/cls_CollectionType.h"
#include "cls/impl/cls_ArrayReport.h"

// Handed to the base's reporting helpers, so shared array code reports under this class's name.
template <class T>
typename cls_2dArrayPrim<T>::Messages const cls_2dArrayPrim<T>::s_Messages = {
    "In cls_2dArrayPrim::Get() Index out of range.",
    "In cls_2dArrayPrim::ConstGet() Index out of range.",
    "In cls_2dArrayPrim::GetBuffer() Missing agent.",
    "cls_2dArrayPrim::AppendBlock: Collection must be associated with a database for this method.",
};

template <class T>
cls_2dArrayPrim<T>::cls_2dArrayPrim() : m_NCols(1) {}

template <class T>
cls_2dArrayPrim<T>::cls_2dArrayPrim(cls_2dArrayPrim const& o) : Base(o), m_NCols(o.m_NCols) {}

// The column count is not taken from the visitor: it starts at 1, where (i, 0) is element i.
template <class T>
cls_2dArrayPrim<T>::cls_2dArrayPrim(cls_ReadVisitor const& v) : Base(v), m_NCols(1) {}

template <class T>
cls_2dArrayPrim<T>::~cls_2dArrayPrim() = default;

template <class T>
cls_2dArrayPrim<T>& cls_2dArrayPrim<T>::operator=(cls_2dArrayPrim const& o) {
  if (this == &o) return *this;
  Base::operator=(o);
  m_NCols = o.m_NCols;
  return *this;
}

// A count below 1 is refused and the old one stays. Elements do not move, only their indexes
// change: element 4 is (2, 0) with 2 columns and (1, 1) with 3.
template <class T>
bool cls_2dArrayPrim<T>::SetNCols(int n) {
  if (n < 1) return false;
  m_NCols = n;
  return true;
}

// Row-major position: with 3 columns, (2, 1) gives 3 * 2 + 1 = 7. The 64-bit product keeps large
// indexes from overflowing before the range check; -1 marks a rejected position.
template <class T>
int cls_2dArrayPrim<T>::FlatIndex(int i, int j) const {
  int64_t const k = static_cast<int64_t>(m_NCols) * i + j;
  return k < 0 || k > this->Size() ? -1 : static_cast<int>(k);
}

template <class T>
typename cls_2dArrayPrim<T>::Buffer* cls_2dArrayPrim<T>::GetBuffer(int i) const {
  return this->GetBufferReporting(i, s_Messages.m_GetBuffer);
}

template <class T>
T& cls_2dArrayPrim<T>::Get(int i, int j) {
  int const k = FlatIndex(i, j);
  if (k < 0) {
    // After the report the caller still needs a reference, so it gets the base's scratch object,
    // not an element.
    cls_ArrayReport(s_Messages.m_Get);
    return Base::Scratch();
  }
  return this->GetReporting(k, s_Messages);
}

template <class T>
T const& cls_2dArrayPrim<T>::ConstGet(int i, int j) const {
  int const k = FlatIndex(i, j);
  if (k < 0) {
    cls_ArrayReport(s_Messages.m_ConstGet);
    return Base::Scratch();
  }
  return this->ConstGetReporting(k, s_Messages);
}

template <class T>
void cls_2dArrayPrim<T>::Append(T const& x) {
  this->AppendReporting(x, s_Messages);
}

template <class T>
void cls_2dArrayPrim<T>::AppendBlock(T const* p, int n) {
  this->AppendBlockReporting(p, n, s_Messages);
}

template <class T>
void cls_2dArrayPrim<T>::DBWrite(cls_WriteVisitor const& v) const {
  // A refused start writes nothing; otherwise the collection type is checked before the body.
  if (!v.StartWrite(Base::TypeId(), this->Uid())) return;
  v.CheckCollectionType(cls_CollectionTypeFix(static_cast<cls_CollectionType>(80), static_cast<T*>(nullptr)));
  this->DBWriteBody(v);
}

template <class T>
void* cls_2dArrayPrim<T>::Create(cls_ReadVisitor const& v) {
  return new cls_2dArrayPrim(v);
}

// The member templates are defined in this source file, so other element types need their own
// instantiation here to link.
template class cls_2dArrayPrim<float>;
template class cls_2dArrayPrim<double>;
