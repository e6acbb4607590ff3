#ifndef CLS_CLS_ARRAYPRIMBUFFERIMPL_H
#define CLS_CLS_ARRAYPRIMBUFFERIMPL_H

#include "typ/mem_AllocationOperators.h"

template <class T>
class cls_ArrayPrimBuffer;

// One block of 2048 consecutive elements of a persistent array, shared by
// the handles that refer to it (cls_ArrayPrimBuffer). The elements start
// value-initialised (0, false, empty strings), so that no element is ever
// indeterminate: a new block, the tail of a short read and the place just
// behind the last element are read as well as written. The block knows
// neither its position nor how many of its elements are in use.
template <class T>
class cls_ArrayPrimBufferImpl : public mem_AllocationOperators {
 public:
  static constexpr int Length = 2048;

  cls_ArrayPrimBufferImpl(cls_ArrayPrimBufferImpl const&) = delete;
  cls_ArrayPrimBufferImpl& operator=(cls_ArrayPrimBufferImpl const&) = delete;

 private:
  friend class cls_ArrayPrimBuffer<T>;

  cls_ArrayPrimBufferImpl() : m_Count(1), m_Dirty(false), m_Data() {}
  ~cls_ArrayPrimBufferImpl() = default;

  // Handles sharing the block.
  int m_Count;
  // An element may have changed since the block was last written.
  bool m_Dirty;
  T m_Data[Length];
};

#endif
