#ifndef UTI_UTI_CONCRETEEXCEPTION_H
#define UTI_UTI_CONCRETEEXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"

// The operations that every concrete exception class has for itself,
// supplied once for the class Derived standing on the exception class Base:
// Propagate throws a copy of the Derived, Copy makes one on the heap and
// DynTypeId answers Derived::TypeId(). Base's constructors are its own.
template <class Derived, class Base>
class uti_ConcreteException : public Base {
 public:
  void Propagate() const override { throw Derived(static_cast<Derived const&>(*this)); }
  nex_Exception* Copy() const override { return new Derived(static_cast<Derived const&>(*this)); }
  uint32_t DynTypeId() const override { return Derived::TypeId(); }

 protected:
  using Base::Base;
  uti_ConcreteException() : Base() {}
  uti_ConcreteException(uti_ConcreteException const& o) : Base(o) {}
  ~uti_ConcreteException() override {}
};

#endif
