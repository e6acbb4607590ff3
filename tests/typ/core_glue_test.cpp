/*
 * Checks three small utilities against independent references: complex accessors against
 * std::complex, bit counts against the compiler's popcount builtin, and error code capture against
 * errno values set just beforehand.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>

#include "typ/omi_BitCount.h"
#include "vessik/omi_SystemErrorCode.h"
#include "vessik/omi_complex.h"

namespace {

// The third constructor argument tells how the first two are read: 0 as real and imaginary part, 1
// as modulus and argument.
TEST(ComplexAccessors, CartesianAndPolarFormsAgreeWithStdComplex) {
  struct {
    double a, b;
  } const values[] = {{3, 4}, {-1, 0}, {0, -2}, {-2.5, -7.25}, {1e-3, 1e3}, {0, 0}};
  for (auto const& v : values) {
    SCOPED_TRACE(v.a);
    std::complex<double> z(v.a, v.b);
    omi_complex cart(v.a, v.b, 0);
    EXPECT_EQ(cart.GetForm(), 0);
    EXPECT_EQ(cart.GetReal(), v.a);
    EXPECT_EQ(cart.GetImag(), v.b);
    // The tolerance grows with the size of the number, to about 1e-9 for a modulus near 1000;
    // arguments lie within pi and use a fixed one.
    EXPECT_NEAR(cart.GetModulus(), std::abs(z), 1e-12 * (1 + std::abs(z)));
    EXPECT_NEAR(cart.GetArgument(), std::arg(z), 1e-12);
    EXPECT_NEAR(cart.ConvertedModulus(), std::abs(z), 1e-12 * (1 + std::abs(z)));

    // std::polar needs a non-negative modulus, hence the abs. The angle is passed unreduced: -7.25
    // must come back as -7.25 although it lies beyond a full turn.
    double r = std::abs(v.a), theta = v.b;
    std::complex<double> p = std::polar(r, theta);
    omi_complex polar(r, theta, 1);
    EXPECT_EQ(polar.GetForm(), 1);
    EXPECT_EQ(polar.GetModulus(), r);
    EXPECT_EQ(polar.GetArgument(), theta);
    EXPECT_NEAR(polar.GetReal(), p.real(), 1e-12 * (1 + r));
    EXPECT_NEAR(polar.GetImag(), p.imag(), 1e-12 * (1 + r));
    EXPECT_NEAR(polar.ConvertedImag(), p.imag(), 1e-12 * (1 + r));
  }
}

TEST(ComplexAccessors, DefaultIsCartesianZeroAndUnknownFormsReadAsCartesian) {
  omi_complex zero;
  EXPECT_EQ(zero.GetForm(), 0);
  EXPECT_EQ(zero.GetReal(), 0.0);
  EXPECT_EQ(zero.GetModulus(), 0.0);
  // Form 2 is kept as given, yet 3 and 4 are read as real and imaginary part, giving modulus 5.
  omi_complex odd(3, 4, 2);
  EXPECT_EQ(odd.GetForm(), 2);
  EXPECT_EQ(odd.GetReal(), 3.0);
  EXPECT_EQ(odd.GetImag(), 4.0);
  EXPECT_DOUBLE_EQ(odd.GetModulus(), 5.0);
  EXPECT_DOUBLE_EQ(odd.ConvertedArgument(), std::atan2(4.0, 3.0));
}

TEST(BitCount, TableHoldsTheBitsOfEachByteAndWordsAddTheirBytes) {
  for (unsigned i = 0; i < 256; ++i) EXPECT_EQ(omi_BitCountTable[i], unsigned(__builtin_popcount(i))) << i;
  EXPECT_EQ(omi_BitCount(0xFFFFFFFFu), 32u);
  EXPECT_EQ(omi_BitCount(0x80000001u), 2u);
  EXPECT_EQ(omi_BitCount(0), 0u);
  std::mt19937 rng(99);
  for (int i = 0; i < 2000; ++i) {
    uint32_t w = rng();
    EXPECT_EQ(omi_BitCount(w), uint32_t(__builtin_popcount(w))) << w;
  }
}

// The constructor reads errno, so it must be set directly before. Argument 0 leaves the native
// code at 0xFFFFFFFF, while 1 puts errno into both fields.
TEST(SystemErrorCode, KindChoosesWhichCodeIsNative) {
  errno = ENOENT;
  omi_SystemErrorCode runtime(0);
  EXPECT_EQ(runtime.m_NativeErrorCode, 0xFFFFFFFFu);
  EXPECT_EQ(runtime.m_CRTErrorCode, ENOENT);

  errno = EACCES;
  omi_SystemErrorCode platform(1);
  EXPECT_EQ(platform.m_NativeErrorCode, uint32_t(EACCES));
  EXPECT_EQ(platform.m_CRTErrorCode, EACCES);

  // These values differ from the current errno, so a copy that captured errno again would be
  // noticed.
  runtime.m_NativeErrorCode = 10054;
  runtime.m_CRTErrorCode = -9;
  omi_SystemErrorCode copy(runtime);
  EXPECT_EQ(copy.m_NativeErrorCode, 10054u);
  EXPECT_EQ(copy.m_CRTErrorCode, -9);
  copy = platform;
  EXPECT_EQ(copy.m_NativeErrorCode, uint32_t(EACCES));
}

}  // namespace
