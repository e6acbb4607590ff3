#ifndef UTI_UTI_COORDHOLDERS_H
#define UTI_UTI_COORDHOLDERS_H

#include "cow/cow_COW.h"
#include "cow/cow_Direct.h"
#include "cow/cow_Virtual.h"
#include "uti/uti_Coord3D.h"
#include "uti/uti_CoordCont3D.h"

// A point has no virtual Copy: its holder's copy is a new point made by the
// copy constructor, sharing the identity.
template <>
struct cow_Virtual<uti_Coord3D> {
  static uti_Coord3D* Copy(uti_Coord3D const& t) { return new uti_Coord3D(t); }
};

// The copy-on-write holders of the two classes, whose heap instances the
// classes' release hooks take.
typedef cow_COW<uti_Coord3D, cow_Virtual<uti_Coord3D>> uti_Coord3DCow;
typedef cow_COW<uti_CoordCont3D, cow_Direct<uti_CoordCont3D>> uti_CoordCont3DCow;

#endif
