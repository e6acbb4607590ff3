#ifndef CAM_CAM_BINHEADER_H
#define CAM_CAM_BINHEADER_H

#include <cstdint>

// The header in front of every block of the cache manager. The caller's
// memory starts kBinHeader bytes after it, so blocks stay 16-aligned. A free
// list is guarded by one lock of its own rather than by a lock per header.
struct cam_BinHeader {
  cam_BinHeader* m_Prev;
  cam_BinHeader* m_Next;
  // -1 in sentinels.
  int32_t m_SizeClass;
  // Header included.
  uint32_t m_Size;
  // Keeps the header at its fixed size, which shows in every block size.
  unsigned char m_Reserved[24];
};

inline constexpr uint32_t kBinHeader = 48;
static_assert(sizeof(cam_BinHeader) == kBinHeader, "block sizes count a 48-byte header");

#endif
