#ifndef TESTS_SUPPORT_HOSTILE_LIST_READER_H
#define TESTS_SUPPORT_HOSTILE_LIST_READER_H

// A read memento whose list readers answer whatever Size and values per row
// they are told and then hand out a given number of values, 1, 2, 3, ...
// (texts "1", "2", "3", ...), whatever the Size said: a damaged or hostile
// stored list. The memento counts the readers alive and the values taken,
// so a test sees a reader that was not deleted or a value that was not
// drained.

#include <cstdint>

#include "cls/cls_ReadCollection.h"
#include "cow/cow_String.h"
#include "fake_backend.h"

struct hostile_ListShape {
  int m_Size = 0;
  int m_ValuesPerRow = 1;
  int64_t m_Values = 0;
};

struct hostile_Counters {
  int m_LiveReaders = 0;
  int64_t m_Taken = 0;
};

template <class T>
class hostile_ListReaderBase : public cls_ReadListPrim<T> {
 public:
  hostile_ListReaderBase(hostile_ListShape const& shape, hostile_Counters& counters)
      : m_Shape(shape), m_Counters(counters) {
    ++m_Counters.m_LiveReaders;
  }
  ~hostile_ListReaderBase() override { --m_Counters.m_LiveReaders; }
  int Size() override { return m_Shape.m_Size; }
  int ValuesPerRow() override { return m_Shape.m_ValuesPerRow; }
  int HasMore() override { return m_At < m_Shape.m_Values ? 1 : 0; }
  void ReadBlock(T* buffer, int count) override {
    for (int i = 0; i < count && HasMore(); ++i) buffer[i] = Take();
  }

 protected:
  // The next value; past the end the last one again.
  T Take() {
    if (m_At < m_Shape.m_Values) {
      ++m_At;
      ++m_Counters.m_Taken;
    }
    return T(static_cast<int>(m_At));
  }

 private:
  hostile_ListShape m_Shape;
  hostile_Counters& m_Counters;
  int64_t m_At = 0;
};

template <class T>
class hostile_ListReader : public hostile_ListReaderBase<T> {
 public:
  using hostile_ListReaderBase<T>::hostile_ListReaderBase;
  T Next() override { return this->Take(); }
};

template <>
class hostile_ListReader<cow_String> : public hostile_ListReaderBase<cow_String> {
 public:
  using hostile_ListReaderBase<cow_String>::hostile_ListReaderBase;
  cow_String& Next(cow_String& buffer) override { return buffer = Take(); }
};

// Hands out hostile list readers of its shape for every element type.
class hostile_MementoRead : public fake_MementoReadNoop {
 public:
  explicit hostile_MementoRead(hostile_ListShape const& shape) : m_Shape(shape) {}
  using fake_MementoReadNoop::MakeReadListPrim;
  // The visitor leaves the memento to its owner.
  bool NeedsDeletion() override { return false; }
  cls_ReadListPrim<cow_String>* MakeReadListPrim(cow_String*) override { return Make<cow_String>(); }
  cls_ReadListPrim<float>* MakeReadListPrim(float*) override { return Make<float>(); }
  cls_ReadListPrim<double>* MakeReadListPrim(double*) override { return Make<double>(); }
  cls_ReadListPrim<unsigned int>* MakeReadListPrim(unsigned int*) override { return Make<unsigned int>(); }
  cls_ReadListPrim<int>* MakeReadListPrim(int*) override { return Make<int>(); }

  hostile_Counters m_Counters;

 private:
  template <class T>
  cls_ReadListPrim<T>* Make() {
    return new hostile_ListReader<T>(m_Shape, m_Counters);
  }

  hostile_ListShape m_Shape;
};

#endif
