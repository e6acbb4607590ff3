#ifndef VESSIK_AIO_OFSTREAM_H
#define VESSIK_AIO_OFSTREAM_H

#include <cstdint>
#include <cstdio>

#include "vessik/aio_ostream.h"
#include "vessik/vessik_api.h"

// An output stream onto a file, opened for writing from its start (an
// existing file is truncated). A file that cannot be opened leaves the
// stream closed; output to it is then dropped.
class VESSIK_API aio_ofstream : public aio_ostream {
 public:
  aio_ofstream();
  explicit aio_ofstream(char const* name);
  ~aio_ofstream() override {
    if (m_Open) close();
  }

  // Closes the file already open, if any, then opens name; true when open.
  bool open(char const* name);
  // Moves the write position to offset bytes from the file's start; false
  // when the stream is not open or the offset cannot be reached.
  bool seekp(int64_t offset);
  // Flushes and closes the file.
  void close() override;

 protected:
  void WriteBytes(char const* bytes, size_t n) override;
  void FlushBytes() override;

 private:
  std::FILE* m_File;
};

#endif
