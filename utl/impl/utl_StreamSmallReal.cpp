#include "utl/utl_StreamSmallReal.h"

utl_StreamSmallReal::utl_StreamSmallReal(utl_Stream& stream, double threshold) : m_Stream(stream) {
  // NaN fails the comparison and turns the mode off.
  bool const on = threshold > 0;
  m_Stream.m_SmallReal = on;
  m_Stream.m_SmallRealThreshold = on ? threshold : 0;
}

utl_StreamSmallReal::~utl_StreamSmallReal() {
  m_Stream.m_SmallReal = false;
  m_Stream.m_SmallRealThreshold = 0;
}
