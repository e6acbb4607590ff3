#ifndef TESTS_MRM_SCHEDULE_TEXT_H
#define TESTS_MRM_SCHEDULE_TEXT_H

#include <string>

#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Schedule.h"
#include "stream_text.h"
#include "vessik/aio_ostrstream.h"

// The report a schedule prints.
inline std::string PrintedSchedule(mrm_Schedule const& schedule) {
  aio_ostrstream os;
  schedule.Print(os);
  return plintor_TakeStreamText(os);
}

// The report of a schedule that was never analysed, from its milestone
// lines and its phase-tree lines.
inline std::string UnanalyzedReport(std::string const& milestones, std::string const& tree) {
  return "\n\nmrm_Schedule --> Begin print\n\n  Not analyzed\n  Milestone definitions: \n" + milestones +
         "\n  The complete schedule follows\n  Phase Inclusion is indicated by indentation\n\n" + tree +
         "mrm_Schedule --> End print\n\n";
}

inline mrm_Capacity Hi(double hi, double lo = 0) { return mrm_Capacity().SetLoHi(lo, hi); }

#endif
