// The pretty printer under fuzzed widths, indents, groups, breaks, numbers
// and escape sequences: after Flush, every ordinary character has come out
// once and in order, and the printer added nothing but line ends and indent.
// With an indent of 0 nothing but line ends is added, so the characters are
// compared exactly, and no line is wider than the width (while SetWidth
// leaves it as it was); with an indent, spaces are left out of the
// comparison.
//
// Input: the width (2 bytes) and the indent (1 byte), then operations until
// the end, each an operation byte and its arguments.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_target.h"
#include "pnt/pnt_PrettyPrint.h"
#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"
#include "tests/support/stream_text.h"

namespace {

typedef pnt_PrettyPrint P;

// Widths and precisions a number's field is held to.
constexpr unsigned kFieldLimit = 1024;

unsigned Field(unsigned n) { return n < kFieldLimit ? n : kFieldLimit; }

// The ordinary characters of a text fed in one piece: '\n' is a break, and
// ESC followed by one of the code letters is a control code.
void Ordinary(std::string& out, char const* text, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == '\n') continue;
    if (text[i] == '\x1b' && i + 1 < n && std::strchr("{}tunoc", text[i + 1]) && text[i + 1] != '\0') {
      ++i;
      continue;
    }
    out += text[i];
  }
}
void Ordinary(std::string& out, std::string const& text) { Ordinary(out, text.c_str(), std::strlen(text.c_str())); }

// The runtime's text of a floating value as the printer shows it: a finite
// one without a point or exponent gets a '.', keeping its field width.
std::string RealText(double v, unsigned w, unsigned p) {
  char buf[4200];
  if (w)
    std::snprintf(buf, sizeof buf, "%*.*g", static_cast<int>(Field(w)), static_cast<int>(Field(p)), v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  std::string t = buf;
  if (std::isfinite(v) && t.find_first_of(".e") == std::string::npos) {
    t += '.';
    if (t[0] == ' ') t.erase(0, 1);
  }
  return t;
}

std::string Padded(std::string const& digits, unsigned w) {
  size_t const field = Field(w);
  return digits.size() < field ? std::string(field - digits.size(), ' ') + digits : digits;
}

// What is left for the comparison: no line ends, and no spaces when the
// printer indents.
std::string Comparable(std::string const& s, bool indents) {
  std::string out;
  for (char c : s)
    if (c != '\n' && !(indents && c == ' ')) out += c;
  return out;
}

}  // namespace

int plintor_fuzz_pretty_print(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  unsigned const width = 1 + static_cast<unsigned>(in.Number(UINT16_MAX)) % 300;
  unsigned const indent = in.Byte() % 9;
  aio_ostrstream stream;
  std::string expected;
  bool width_kept = true;
  {
    P printer(stream, width, indent);
    while (!in.AtEnd()) {
      uint8_t const op = in.Byte();
      switch (op % 20) {
        case 0:
        case 1: {
          std::string const text = in.Text();
          if (op & 0x80)
            printer << text.c_str();
          else
            printer.Print(text.c_str());
          Ordinary(expected, text);
          break;
        }
        case 2: {
          char const c = static_cast<char>(in.Byte());
          printer << c;
          Ordinary(expected, &c, 1);
          break;
        }
        case 3: {
          uint8_t const which = in.Byte();
          P::Manipulator const manipulators[] = {P::OpenGroup,         P::CloseGroup,         P::OptionalBreak,
                                                 P::OpenIndentedGroup, P::CloseIndentedGroup, P::SpaceBreak,
                                                 P::Indent,            P::Unindent,           P::NewLine};
          P::Manipulator const m = manipulators[which % 9];
          printer << m;
          if (m == P::SpaceBreak) expected += ' ';
          break;
        }
        case 4: {
          int const v = static_cast<int>(static_cast<uint32_t>(in.Number(UINT32_MAX)));
          unsigned const w = static_cast<unsigned>(in.Number(UINT16_MAX));
          printer.Print(v, w);
          expected += Padded(std::to_string(v), w);
          break;
        }
        case 5: {
          unsigned const v = static_cast<unsigned>(in.Number(UINT32_MAX));
          unsigned const w = in.Byte();
          if (op & 0x80) {
            printer << v;
            expected += std::to_string(v);
          } else {
            printer.Print(v, w);
            expected += Padded(std::to_string(v), w);
          }
          break;
        }
        case 6: {
          short const v = static_cast<short>(in.Number(UINT16_MAX));
          unsigned short const u = static_cast<unsigned short>(in.Number(UINT16_MAX));
          unsigned char const c = in.Byte();
          unsigned const w = in.Byte() % 16;
          printer.Print(v, w);
          printer.Print(u, w);
          printer.Print(c, w);
          printer << v << u << c;
          expected += Padded(std::to_string(v), w) + Padded(std::to_string(u), w) + Padded(std::to_string(c), w) +
                      std::to_string(v) + std::to_string(u) + std::to_string(c);
          break;
        }
        case 7: {
          uint64_t const bits = in.Number(UINT64_MAX);
          double v;
          std::memcpy(&v, &bits, sizeof v);
          unsigned const w = static_cast<unsigned>(in.Number(UINT16_MAX)) % 1100;
          unsigned const p = static_cast<unsigned>(in.Number(UINT16_MAX)) % 1100;
          printer.Print(v, w, p);
          expected += RealText(v, w, p);
          break;
        }
        case 8: {
          uint32_t const bits = static_cast<uint32_t>(in.Number(UINT32_MAX));
          float f;
          std::memcpy(&f, &bits, sizeof f);
          unsigned const w = in.Byte() % 40, p = in.Byte() % 40;
          if (op & 0x80) {
            printer << f;
            expected += RealText(f, 0, 6);
          } else {
            printer.Print(f, w, p);
            expected += RealText(f, w, p);
          }
          break;
        }
        case 9: {
          uint64_t const bits = in.Number(UINT64_MAX);
          double v;
          std::memcpy(&v, &bits, sizeof v);
          printer << v;
          expected += RealText(v, 0, 15);
          break;
        }
        case 10: {
          uintptr_t const address = static_cast<uintptr_t>(in.Number(UINT64_MAX));
          unsigned const w = in.Byte() % 40;
          printer.Print(reinterpret_cast<void*>(address), w);
          char buf[64];
          if (w)
            std::snprintf(buf, sizeof buf, "0x%.*" PRIxPTR, static_cast<int>(w), address);
          else
            std::snprintf(buf, sizeof buf, "0x%" PRIxPTR, address);
          expected += buf;
          break;
        }
        case 11: {
          bool const b = in.Flag();
          printer << b;
          expected += b ? 'T' : 'F';
          break;
        }
        case 12: {
          unsigned const n = static_cast<unsigned>(in.Number(UINT32_MAX));
          if (op & 0x80) {
            printer.PrintPtr(n);
            expected += "<PointerAt " + std::to_string(n) + "> ";
          } else {
            printer.PrintMarker(n);
            expected += "<Marker " + std::to_string(n) + ">= ";
          }
          break;
        }
        case 13: {
          std::string const file = in.Text();
          int const line = static_cast<int>(static_cast<uint32_t>(in.Number(UINT32_MAX)));
          printer.StartDebug(file.c_str(), line);
          Ordinary(expected, file);
          expected += "." + std::to_string(line) + ": ";
          break;
        }
        case 14:
          printer.EndDebug();
          break;
        case 15:
          width_kept = false;
          printer.SetWidth(1 + static_cast<unsigned>(in.Number(UINT16_MAX)) % 300);
          break;
        case 16:
          if (op & 0x80)
            printer << endl;
          else
            printer.Flush();
          break;
        case 17:
          printer.Print(static_cast<char const*>(nullptr));
          break;
        default: {
          // A control code split over two prints is two ordinary characters.
          printer.Print('\x1b');
          char const c = static_cast<char>(in.Byte());
          printer.Print(c);
          expected += '\x1b';
          Ordinary(expected, &c, 1);
          break;
        }
      }
    }
    printer.Flush();
  }
  std::string const out = plintor_TakeStreamText(stream);
  PLINTOR_FUZZ_CHECK(!out.empty() && out.back() == '\n');
  PLINTOR_FUZZ_CHECK(Comparable(out, indent != 0) == Comparable(expected, indent != 0));
  if (indent == 0 && width_kept) {
    size_t column = 0;
    for (char c : out) {
      column = c == '\n' ? 0 : column + 1;
      PLINTOR_FUZZ_CHECK(column <= width);
    }
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_pretty_print)
