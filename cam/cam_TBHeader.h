#ifndef CAM_CAM_TBHEADER_H
#define CAM_CAM_TBHEADER_H

#include <cstdint>

// The header in front of every block of cam_SimpleTBAllocator. A small
// block handed out points to itself; a large one has a null next.
struct cam_TBHeader {
  cam_TBHeader* m_Next = nullptr;
  // In units of kTBUnit bytes, header included.
  uint32_t m_Size = 0;
};

// One unit is one header, so blocks stay 16-aligned.
inline constexpr uint32_t kTBUnit = 16;
static_assert(sizeof(cam_TBHeader) == kTBUnit, "a unit is one header");

#endif
