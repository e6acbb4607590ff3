#include "uti/UTI_Plintor.h"

#include <iterator>

#include "bio/bio_initialize.h"
#include "cam/cam_initialize.h"
#include "cls/cls_initialize.h"
#include "cow/cow_initialize.h"
#include "mrm/mrm_initialize.h"
#include "nex/nex_initialize.h"
#include "pdc/pdc_initialize.h"
#include "pnt/pnt_initialize.h"
#include "rgx/rgx_initialize.h"
#include "thr/thr_initialize.h"
#include "typ/typ_UseCount.h"
#include "typ/typ_initialize.h"
#include "uti/uti_initialize.h"
#include "utl/utl_initialize.h"
#include "vessik/UTI_Vessik.h"

// Loading the library does no work: nothing here runs before a host calls
// UTI_Plintor_initialize. On Windows the library also installs, at load, an
// empty handler for invalid runtime-library arguments and turns off thread
// attach/detach notifications. Linux has neither: the C library reports a bad
// argument through its result and errno without ending the process, and a
// shared library gets no per-thread notifications, so per-thread objects are
// finalised only by explicit calls either way.

static int s_UseCount = 0;

using uti_StartUpPair = void (*)(int&);

struct uti_StartUpStep {
  uti_StartUpPair m_Initialize;
  uti_StartUpPair m_Finalize;
};

// Start-up order; tear-down runs it from the bottom up.
static constexpr uti_StartUpStep s_Steps[] = {
    {UTI_Vessik_initialize, UTI_Vessik_finalize},
    {typ_initialize, typ_finalize},
    {thr_initialize, thr_finalize},
    {cam_initialize, cam_finalize},
    {pnt_initialize, pnt_finalize},
    {mrm_initialize, mrm_finalize},
    {bio_initialize, bio_finalize},
    {cow_initialize, cow_finalize},
    {cls_initialize, cls_finalize},
    {nex_initialize, nex_finalize},
    {rgx_initialize, rgx_finalize},
    {pdc_initialize, pdc_finalize},
    {utl_initialize, utl_finalize},
    {uti_initialize, uti_finalize},
};

// A facility whose set-up throws ends the start-up there; the counts already
// raised stay raised.
void UTI_Plintor_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  for (uti_StartUpStep const& step : s_Steps) step.m_Initialize(counter);
}

void UTI_Plintor_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  for (auto step = std::rbegin(s_Steps); step != std::rend(s_Steps); ++step) step->m_Finalize(counter);
}
