#ifndef UTL_UTL_STREAMSMALLREAL_H
#define UTL_UTL_STREAMSMALLREAL_H

#include "typ/plintor_api.h"
#include "utl/utl_Stream.h"

// While it lives, the stream prints every real whose magnitude is below
// the threshold as 0 (a threshold that is not above 0 turns that off). At
// its end the mode is off, whatever it was before.
class PLINTOR_API utl_StreamSmallReal {
 public:
  utl_StreamSmallReal(utl_Stream& stream, double threshold);
  ~utl_StreamSmallReal();
  utl_StreamSmallReal(utl_StreamSmallReal const&) = delete;
  utl_StreamSmallReal& operator=(utl_StreamSmallReal const&) = delete;

 private:
  utl_Stream& m_Stream;
};

#endif
