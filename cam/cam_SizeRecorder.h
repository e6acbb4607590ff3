#ifndef CAM_CAM_SIZERECORDER_H
#define CAM_CAM_SIZERECORDER_H

#include <cstdint>
#include <cstdio>

#include "thr/thr_GlobalSingleton.h"
#include "typ/plintor_api.h"

// A process-wide histogram of allocation sizes in 35 bins whose upper
// limits start at 2 and double. Takes no lock: callers serialise.
class PLINTOR_API cam_SizeRecorder : public thr_GlobalSingleton<cam_SizeRecorder> {
 public:
  static constexpr int kBins = 35;

  void Register(uint32_t size);
  // Prints the histogram to the summary file, if set.
  void Summary();
  void SetSummaryFile(FILE* file) { m_SummaryFile = file; }

 private:
  friend class thr_GlobalSingleton<cam_SizeRecorder>;
  friend class thr_GlobalSingletonBase<cam_SizeRecorder>;
  cam_SizeRecorder();
  ~cam_SizeRecorder();

  // 2 to 2^35; every 32-bit size has a bin.
  uint64_t m_Limits[kBins];
  uint64_t m_Bytes[kBins];
  uint32_t m_Counts[kBins];
  uint64_t m_TotalBytes;
  uint32_t m_TotalCount;
  FILE* m_SummaryFile;
};

extern template class thr_GlobalSingletonBase<cam_SizeRecorder>;
extern template class thr_GlobalSingleton<cam_SizeRecorder>;

#endif
