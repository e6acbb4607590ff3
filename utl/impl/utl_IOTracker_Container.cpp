/*
 * Decides from FNR_IO_TRACK whether a tracker exists at all: a number of 1 or more creates one,
 * anything else leaves the pointer null.
 */
#include "utl/utl_IOTracker_Container.h"

#include <cstdlib>

#include "plat/plat_Environment.h"
#include "utl/utl_IOTracker_Lvl0.h"

template class thr_GlobalSingletonBase<utl_IOTracker_Container>;
template class thr_GlobalSingleton<utl_IOTracker_Container>;

utl_IOTracker_Container::utl_IOTracker_Container() : m_IOTracker(nullptr) {
  std::optional<std::string> const track = plat_getEnvironment("FNR_IO_TRACK");
  if (track && std::strtoll(track->c_str(), nullptr, 10) >= 1) m_IOTracker = new utl_IOTracker_Lvl0();
}

// The container owns the tracker; deleting null does nothing when tracking is off.
utl_IOTracker_Container::~utl_IOTracker_Container() { delete m_IOTracker; }
