#ifndef VESSIK_OMI_COMPLEX_H
#define VESSIK_OMI_COMPLEX_H

#include "vessik/vessik_api.h"

// A complex number kept in one of two forms: form 0 (Cartesian) holds the
// real and imaginary parts, form 1 (polar) the modulus and the argument in
// radians. Any other form is read as Cartesian.
//
// The constructor, the form getter and the four accessors are compiled into
// the library (typ/impl/omi_complex.cpp); the conversions belong to the core
// library.
class omi_complex {
 public:
  VESSIK_GLUE_API omi_complex(double first = 0.0, double second = 0.0, int form = 0);

  VESSIK_GLUE_API int GetForm() const;
  VESSIK_GLUE_API double GetReal() const;
  VESSIK_GLUE_API double GetImag() const;
  VESSIK_GLUE_API double GetModulus() const;
  VESSIK_GLUE_API double GetArgument() const;

  // The value computed from the stored form: for form 1 the real and
  // imaginary parts are derived and the modulus and argument are as stored;
  // otherwise the other way round (argument from atan2, in (-pi, pi]).
  VESSIK_API double ConvertedReal() const;
  VESSIK_API double ConvertedImag() const;
  VESSIK_API double ConvertedModulus() const;
  VESSIK_API double ConvertedArgument() const;

 private:
  int m_Form;
  double m_First;
  double m_Second;
};

#endif
