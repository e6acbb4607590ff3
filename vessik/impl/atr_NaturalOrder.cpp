/*
 * Compares strings with digit runs taken as numbers, so "a2" sorts before "a10", and other bytes
 * by unsigned value. The on/off setting is just stored here; strnatcmp does not read it.
 */
#include "vessik/atr_NaturalOrder.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> s_NaturalOrder{0};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

int atr_getNaturalOrder() { return s_NaturalOrder.load(std::memory_order_relaxed); }

void atr_setNaturalOrder(int on) { s_NaturalOrder.store(on, std::memory_order_relaxed); }

int strnatcmp(char const* a, char const* b) {
  auto const* p = reinterpret_cast<unsigned char const*>(a ? a : "");
  auto const* q = reinterpret_cast<unsigned char const*>(b ? b : "");
  int zeroTie = 0;
  for (;;) {
    if (IsDigit(*p) && IsDigit(*q)) {
      size_t zp = 0, zq = 0;
      while (p[zp] == '0') ++zp;
      while (q[zq] == '0') ++zq;
      size_t np = 0, nq = 0;
      while (IsDigit(p[zp + np])) ++np;
      while (IsDigit(q[zq + nq])) ++nq;
      // More significant digits is the larger value; equal counts compare
      // digit by digit.
      if (np != nq) return np < nq ? -1 : 1;
      int c = std::memcmp(p + zp, q + zq, np);
      if (c != 0) return c < 0 ? -1 : 1;
      // Leading zeros count only if nothing else differs, and the first such run decides: "a1"
      // sorts before "a01", but "a01b" before "a1c".
      if (zeroTie == 0 && zp != zq) zeroTie = zp < zq ? -1 : 1;
      p += zp + np;
      q += zq + nq;
      continue;
    }
    if (*p != *q) return *p < *q ? -1 : 1;
    if (*p == '\0') return zeroTie;
    ++p;
    ++q;
  }
}
