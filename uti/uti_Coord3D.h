#ifndef UTI_UTI_COORD3D_H
#define UTI_UTI_COORD3D_H

#include <cstdint>

#include "cls/cls_Uid.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class cls_ReadVisitor;
class cls_WriteVisitor;
class uti_CoordCont3D;

// A persistent point of three floats x, y, z with an identity of its own.
// Copies share the identity; equality compares the coordinates only, so a
// point holding a NaN equals no point.
//
// Stored under "c" as a list of three floats, which takes a new identity
// on every write; a stored list of fewer than three floats reads as zeros
// for the missing ones.
class PLINTOR_API uti_Coord3D : public mem_AllocationOperators {
 public:
  // The origin, with a new identity.
  uti_Coord3D();
  // xyz[0], xyz[1], xyz[2], with a new identity.
  explicit uti_Coord3D(float const* xyz);
  uti_Coord3D(uti_Coord3D const& o);
  explicit uti_Coord3D(cls_ReadVisitor const& visitor);
  virtual ~uti_Coord3D();
  uti_Coord3D& operator=(uti_Coord3D const& o);

  // Coordinate i: 0 x, 1 y, 2 z; any other i ends the process.
  float operator[](int i) const;
  bool operator==(uti_Coord3D const& o) const;
  bool operator!=(uti_Coord3D const& o) const { return !(*this == o); }
  // Takes the other point's coordinates and keeps this identity.
  void SetXYZ(uti_Coord3D const& o);

  virtual uint32_t DynTypeId() const;
  virtual void DBWrite(cls_WriteVisitor const& visitor) const;

  static uint32_t TypeId() { return 0x2001C; }
  static void InitializeMetadata(cls_ClassRegistrar& registrar);

  cls_Uid const& GetUid() const { return m_Uid; }

 private:
  friend class uti_CoordCont3D;
  void Set(float x, float y, float z) {
    c[0] = x;
    c[1] = y;
    c[2] = z;
  }

  float c[3];
  cls_Uid m_Uid;
};

#endif
