#ifndef UTI_UTI_VALUELAYER_H
#define UTI_UTI_VALUELAYER_H

#include <cstdint>

#include "uti/uti_ConcreteException.h"

// The whole persistent layer of an exception class that carries one
// enumerated value directly under nex_Exception: the value, its own uid and
// the virtual operations but AsString for the concrete class Derived, which
// adds its constructors, AsString, TypeId and ClassName. Persistent under
// "m_Value" (field -1), written and read as an enumeration.
template <class Derived>
class uti_ValueLayer : public uti_ConcreteException<Derived, nex_Exception> {
 public:
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  int GetValue() const { return m_Value; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 protected:
  // Empty location, new uids.
  explicit uti_ValueLayer(int value);
  // Copies the value and shares both uids.
  uti_ValueLayer(uti_ValueLayer const& o);
  explicit uti_ValueLayer(cls_ReadVisitor const& visitor);
  ~uti_ValueLayer() override;

 private:
  int m_Value;
  cls_Uid m_Uid;
};

#endif
