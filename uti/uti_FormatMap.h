#ifndef UTI_UTI_FORMATMAP_H
#define UTI_UTI_FORMATMAP_H

#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "uti/uti_NumFormat.h"
#include "uti/uti_NumFormatMap.h"

// The calling thread's table of named number formats, reached through
// thr_ThreadSingleton<uti_FormatMap>::Instance(). A thread's table starts
// with the built-in formats
//   "defaultFormat"      engineering, precision 6, no rounding, blanks kept
//   "floatStepFormat"    scientific, precision 1, 6 decimals, blanks kept
//   "geometryFormat"     engineering, precision 12, 6 decimals, blanks removed
//   "fieldReportFormat"  engineering, precision 6, no rounding, blanks kept
// and lives until the thread's finalisers run (level 17) or Finalize is
// called on it. Each thread sees only its own table; a copy of its map must
// not be handed to another thread without a lock of the caller's.
class PLINTOR_API uti_FormatMap : public thr_ThreadSingleton<uti_FormatMap>, public mem_AllocationOperators {
 public:
  // The thread's formats, to look up, add, change and remove.
  cow_Map<cow_String, uti_NumFormat>& Map() { return m_Map; }
  // Gives the built-in names their built-in formats again, inserting any
  // that a caller removed; other entries stay.
  void ResetBuiltIns();

 private:
  friend class thr_ThreadSingleton<uti_FormatMap>;
  friend class thr_ThreadSingletonBase<uti_FormatMap>;

  uti_FormatMap();
  ~uti_FormatMap();

  cow_Map<cow_String, uti_NumFormat> m_Map;
};

extern template class thr_ThreadSingletonBase<uti_FormatMap>;
extern template class thr_ThreadSingleton<uti_FormatMap>;

#endif
