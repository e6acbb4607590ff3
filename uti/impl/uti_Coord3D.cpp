/*
 * A point of three floats with an identifier used for persistence. Fresh points allocate a new
 * uid, copies and assignments carry the source's uid along, and a loaded point takes the one its
 * visitor supplies. Writing and reading meet on one field handle, which InitializeMetadata
 * registers together with the factory function.
 */
#include "uti/uti_Coord3D.h"

#include "cls/cls_BlobReader.h"
#include "cls/cls_BlobWriter.h"
#include "cls/cls_ClassMetadata.h"
#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "cow/cow_abort.h"
#include "uti/uti_CoordHolders.h"

namespace {

cls_FieldHandle CoordsField() { return cls_FieldHandle("c", -1); }

void* ReadCoord3D(cls_ReadVisitor const& visitor) { return new uti_Coord3D(visitor); }

}  // namespace

uti_Coord3D::uti_Coord3D() : c{0.0f, 0.0f, 0.0f}, m_Uid(cls_Uid::AllocateUid()) {}

uti_Coord3D::uti_Coord3D(float const* xyz) : c{xyz[0], xyz[1], xyz[2]}, m_Uid(cls_Uid::AllocateUid()) {}

uti_Coord3D::uti_Coord3D(uti_Coord3D const& o) : c{o.c[0], o.c[1], o.c[2]}, m_Uid(o.m_Uid) {}

// Coordinates the stored array lacks stay zero and surplus floats are ignored: stored values 4 and
// 5 give (4, 5, 0).
uti_Coord3D::uti_Coord3D(cls_ReadVisitor const& visitor) : c{0.0f, 0.0f, 0.0f}, m_Uid(visitor.GetUid()) {
  cls_ReadVisitor field(visitor, CoordsField());
  int n = 0;
  float* values = cls_ReadFloatArray(field, n);
  for (int k = 0; k < 3 && k < n; ++k) c[k] = values[k];
  delete[] values;
}

uti_Coord3D::~uti_Coord3D() = default;

uti_Coord3D& uti_Coord3D::operator=(uti_Coord3D const& o) {
  if (this == &o) return *this;
  SetXYZ(o);
  m_Uid = o.m_Uid;
  return *this;
}

float uti_Coord3D::operator[](int i) const {
  if (i < 0 || i > 2) cow_abort();
  return c[i];
}

// Uids are not compared, so separately created points can be equal; a NaN coordinate makes a point
// unequal even to itself.
bool uti_Coord3D::operator==(uti_Coord3D const& o) const {
  return c[0] == o.c[0] && c[1] == o.c[1] && c[2] == o.c[2];
}

void uti_Coord3D::SetXYZ(uti_Coord3D const& o) { Set(o.c[0], o.c[1], o.c[2]); }

uint32_t uti_Coord3D::DynTypeId() const { return TypeId(); }

void uti_Coord3D::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!visitor.StartWrite(TypeId(), m_Uid)) return;
  cls_WriteVisitor field(visitor, CoordsField(), nullptr, c);
  cls_WriteFloatArray3(c, field);
}

void uti_Coord3D::InitializeMetadata(cls_ClassRegistrar& registrar) {
  registrar.CreateClassMD("uti_Coord3D", TypeId(), 203, &ReadCoord3D, 1)
      .AddDtor(&cls_ReleaseCowHook<uti_Coord3DCow>)
      .AddAttribute(CoordsField(), cls_AttrFloat3, 1, cls_NoCollection);
}
