/*
 * Returns each part as stored or computes it from the stored pair: form 0 with 3 and 4 gives
 * modulus hypot(3, 4) = 5.
 */
#include "vessik/omi_complex.h"

#include <cmath>

double omi_complex::ConvertedReal() const { return m_Form == 1 ? m_First * std::cos(m_Second) : m_First; }

double omi_complex::ConvertedImag() const { return m_Form == 1 ? m_First * std::sin(m_Second) : m_Second; }

double omi_complex::ConvertedModulus() const { return m_Form == 1 ? m_First : std::hypot(m_First, m_Second); }

double omi_complex::ConvertedArgument() const { return m_Form == 1 ? m_Second : std::atan2(m_Second, m_First); }
