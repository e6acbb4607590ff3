#ifndef NEX_NEX_TEXTLAYER_H
#define NEX_NEX_TEXTLAYER_H

#include <cstdint>

#include "nex/nex_Exception.h"

// The whole persistent layer of an exception class that carries one message
// text directly under nex_Exception: its text, its own uid, the virtual
// operations for the concrete class Derived, and its metadata under
// Derived::ClassName(). Derived adds only its constructors, TypeId and
// ClassName. Persistent under "m_Value" (registered as field -1, written and
// read as field 0); a missing "m_Value" reads as "0".
template <class Derived>
class nex_TextLayer : public nex_Exception {
 public:
  atr_String AsString() const override { return m_Value; }
  void Propagate() const override { throw Derived(static_cast<Derived const&>(*this)); }
  nex_Exception* Copy() const override { return new Derived(static_cast<Derived const&>(*this)); }
  uint32_t DynTypeId() const override { return Derived::TypeId(); }
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  atr_String const& GetValue() const { return m_Value; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 protected:
  // A new exception with the text; empty location, new uids.
  explicit nex_TextLayer(atr_String const& value);
  // Shares the text and both uids.
  nex_TextLayer(nex_TextLayer const& o);
  explicit nex_TextLayer(cls_ReadVisitor const& visitor);
  ~nex_TextLayer() override;

 private:
  atr_String m_Value;
  cls_Uid m_Uid;
};

#endif
