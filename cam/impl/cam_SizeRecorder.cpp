/*
 * Builds a histogram of sizes in bins whose upper limits double. Register adds a size to its bin
 * and to the totals, and Summary prints the bins with their shares to m_SummaryFile, or nothing
 * when that is null.
 */
#include "cam/cam_SizeRecorder.h"

template class thr_GlobalSingletonBase<cam_SizeRecorder>;
template class thr_GlobalSingleton<cam_SizeRecorder>;

namespace {

uint64_t const kKiB = 1024;
uint64_t const kMiB = kKiB * 1024;
uint64_t const kGiB = kMiB * 1024;

// "%d Bytes", "%d KB", "%d MB" or "%d GB" for a bin limit.
void PrintLabel(FILE* file, uint64_t limit) {
  if (limit < kKiB) {
    std::fprintf(file, "%d Bytes", static_cast<int>(limit));
  } else if (limit < kMiB) {
    std::fprintf(file, "%d KB", static_cast<int>(limit / kKiB));
  } else if (limit < kGiB) {
    std::fprintf(file, "%d MB", static_cast<int>(limit / kMiB));
  } else {
    std::fprintf(file, "%d GB", static_cast<int>(limit / kGiB));
  }
}

}  // namespace

cam_SizeRecorder::cam_SizeRecorder()
    : m_Limits{}, m_Bytes{}, m_Counts{}, m_TotalBytes(0), m_TotalCount(0), m_SummaryFile(nullptr) {
  for (int i = 0; i < kBins; ++i) m_Limits[i] = uint64_t{2} << i;
}

cam_SizeRecorder::~cam_SizeRecorder() = default;

// A limit belongs to its own bin: 8 goes to the bin of limit 8, 9 to the next one. The last bin
// takes everything larger.
void cam_SizeRecorder::Register(uint32_t size) {
  int bin = 0;
  while (bin < kBins - 1 && m_Limits[bin] < size) ++bin;
  m_Bytes[bin] += size;
  ++m_Counts[bin];
  m_TotalBytes += size;
  ++m_TotalCount;
}

void cam_SizeRecorder::Summary() {
  if (!m_SummaryFile) return;
  std::fputs("BinSize -- TotalSize -- Size Percentage -- TotalNum -- Num Percentage\n", m_SummaryFile);
  for (int i = 0; i < kBins; ++i) {
    double const bytes = static_cast<double>(m_Bytes[i]);
    double const count = m_Counts[i];
    PrintLabel(m_SummaryFile, m_Limits[i]);
    // Shares are fractions of 1, so 512 of 2048 bytes print as 0.25. With nothing registered the
    // zero itself is printed, which avoids 0 / 0.
    std::fprintf(m_SummaryFile, " -- %f -- %f -- %f -- %f\n", bytes,
                 m_TotalBytes ? bytes / static_cast<double>(m_TotalBytes) : bytes, count,
                 m_TotalCount ? count / m_TotalCount : count);
  }
  std::fputs("\n\n", m_SummaryFile);
  std::fflush(m_SummaryFile);
}
