#ifndef UTI_UTI_PLINTOR_H
#define UTI_UTI_PLINTOR_H

#include "typ/plintor_api.h"

// The library's start-up pair. Use-counted like every facility's pair: the
// first initialise brings up the core library and then typ, thr, cam, pnt,
// mrm, bio, cow, cls, nex, rgx, pdc, utl and uti; the last finalise takes them
// down in the reverse order and the core library last. The same counter goes
// to every pair, so one start-up from 0 leaves it at 14 plus the core
// library's share, and the matching tear-down brings it back.
PLINTOR_API void UTI_Plintor_initialize(int& counter);
PLINTOR_API void UTI_Plintor_finalize(int& counter);

#endif
