#include "vessik/aio_cerr.h"

#include <cstdio>
#include <new>

namespace {

class aio_ErrorStream final : public aio_ostream {
 public:
  aio_ErrorStream() : aio_ostream(true) {}
  void close() override { flush(); }

 protected:
  void WriteBytes(char const* bytes, size_t n) override { std::fwrite(bytes, 1, n, stderr); }
  void FlushBytes() override { std::fflush(stderr); }
};

// Built in place and never destroyed, so that code running at process exit
// can still write to it.
alignas(aio_ErrorStream) unsigned char g_ErrorStreamStorage[sizeof(aio_ErrorStream)];

}  // namespace

aio_ostream& aio_cerr = *::new (static_cast<void*>(g_ErrorStreamStorage)) aio_ErrorStream();
