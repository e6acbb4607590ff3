/*
 * Holds two numbers and a form tag: form 0 returns them directly as real and imaginary part, form
 * 1 as modulus and argument, and other requests go through the Converted functions.
 */
#include "vessik/omi_complex.h"

omi_complex::omi_complex(double first, double second, int form) : m_Form(form), m_First(first), m_Second(second) {}

int omi_complex::GetForm() const { return m_Form; }

double omi_complex::GetReal() const { return m_Form == 0 ? m_First : ConvertedReal(); }

double omi_complex::GetImag() const { return m_Form == 0 ? m_Second : ConvertedImag(); }

double omi_complex::GetModulus() const { return m_Form == 1 ? m_First : ConvertedModulus(); }

double omi_complex::GetArgument() const { return m_Form == 1 ? m_Second : ConvertedArgument(); }
