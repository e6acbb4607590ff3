#ifndef CLS_IMPL_CLS_ARRAYREPORT_H
#define CLS_IMPL_CLS_ARRAYREPORT_H

#include <exception>

#include "typ/atr_TranslateFormat.h"
#include "vessik/aio_cerr.h"

// A persistent array's message: translated and printed on the error
// stream as it stands, without a newline.
inline void cls_ArrayReport(char const* text) { aio_cerr.print(atr_TranslateFormat(text).c_str()).flush(); }

// Reports the exception in flight, caught by a destructor that must not
// throw: "<where>: <what>" and a newline.
inline void cls_ArrayReportCaught(char const* where) noexcept {
  try {
    aio_cerr.print(where).print(": ");
    try {
      throw;
    } catch (std::exception const& e) {
      aio_cerr.print(e.what());
    } catch (...) {
      aio_cerr.print("unknown exception");
    }
    aio_cerr.print("\n").flush();
  } catch (...) {
  }
}

#endif
