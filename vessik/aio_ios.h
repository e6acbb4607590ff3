#ifndef VESSIK_AIO_IOS_H
#define VESSIK_AIO_IOS_H

#include "vessik/vessik_api.h"

// State shared by the core library's streams: format flags, the field width
// of the next item and the open flag.
class VESSIK_API aio_ios {
 public:
  // Format flag: pad items on the right (left-adjust) instead of the left.
  static constexpr int left = 2;

  aio_ios(aio_ios const&) = delete;
  aio_ios& operator=(aio_ios const&) = delete;
  virtual ~aio_ios() {}

  int flags() const { return m_Flags; }
  // Set or clear the given flag bits; both return the flags as they were.
  int setf(int bits);
  int unsetf(int bits);

  // Field width of the next item written; 0 means none. The width applies
  // to one item only.
  int width() const { return m_Width; }
  int width(int w);

  bool is_open() const { return m_Open; }
  // Releases what the stream holds and clears the open flag; closing a
  // closed stream does nothing.
  virtual void close();

 protected:
  explicit aio_ios(bool open) : m_Flags(0), m_Width(0), m_Open(open) {}

  int m_Flags;
  int m_Width;
  bool m_Open;
};

#endif
