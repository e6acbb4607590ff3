// utl_BinIStream on fuzzed bytes, read with a fuzzed script of typed reads,
// against a model decoder of the wire format (native order, no framing).
//
// Input: a 2-byte length L, then L data bytes (put in a file the stream
// reads), then the script until the end: one operation byte each,
//   0 schar  1 uchar  2 short  3 ushort  4 int  5 uint  6 int64  7 uint64
//   8 string  9 int array  10 float array  11 double array  12 raw bytes
// the arrays and raw bytes followed by a count byte. The first exception
// ends the script; the model says which it must be.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "utl/utl_BinIStream.h"
#include "utl/utl_BinStreamEOF.h"
#include "utl/utl_BinStreamReadError.h"

namespace {

// What the model expects of one read.
enum Outcome { e_Value, e_EOF, e_ReadError };

struct Model {
  std::string m_Data;
  size_t m_Pos = 0;

  // k more bytes, or the end of the data (which consumes the rest).
  Outcome Take(size_t k, std::string &bytes) {
    if (m_Data.size() - m_Pos < k) {
      m_Pos = m_Data.size();
      return e_EOF;
    }
    bytes = m_Data.substr(m_Pos, k);
    m_Pos += k;
    return e_Value;
  }
};

// Runs one read on the stream; what it read lands in got.
template <class F>
Outcome Run(F const &read) {
  try {
    read();
    return e_Value;
  } catch (utl_BinStreamEOF const &) {
    return e_EOF;
  } catch (utl_BinStreamReadError const &) {
    return e_ReadError;
  }
}

// read is a call such as [](utl_BinIStream& s) { return s.ReadInt(); }.
template <class T, class F>
bool Scalar(utl_BinIStream &in, Model &model, F const &read) {
  T got{};
  Outcome const ours = Run([&] { got = read(in); });
  std::string bytes;
  Outcome const theirs = model.Take(sizeof(T), bytes);
  PLINTOR_FUZZ_CHECK(ours == theirs);
  if (ours == e_Value) PLINTOR_FUZZ_CHECK(std::memcmp(&got, bytes.data(), sizeof(T)) == 0);
  return ours == e_Value;
}

template <class T, class F>
bool Array(utl_BinIStream &in, Model &model, int n, F const &read) {
  std::vector<T> got(static_cast<size_t>(n) + 1);
  Outcome const ours = Run([&] { read(in, got.data(), n); });
  std::string bytes;
  Outcome const theirs = model.Take(sizeof(T) * static_cast<size_t>(n), bytes);
  PLINTOR_FUZZ_CHECK(ours == theirs);
  if (ours == e_Value) PLINTOR_FUZZ_CHECK(std::memcmp(got.data(), bytes.data(), bytes.size()) == 0);
  return ours == e_Value;
}

bool String(utl_BinIStream &in, Model &model) {
  cow_String got;
  Outcome const ours = Run([&] { got = in.ReadString(); });
  std::string bytes;
  Outcome theirs = model.Take(4, bytes);
  if (theirs == e_Value) {
    int32_t length;
    std::memcpy(&length, bytes.data(), 4);
    theirs = length < 0 ? e_ReadError : model.Take(static_cast<size_t>(length), bytes);
  }
  PLINTOR_FUZZ_CHECK(ours == theirs);
  if (ours == e_Value)
    PLINTOR_FUZZ_CHECK(static_cast<size_t>(got.Length()) == bytes.size() &&
                       std::memcmp(got.c_str(), bytes.data(), bytes.size()) == 0);
  return ours == e_Value;
}

}  // namespace

int plintor_fuzz_bin_stream(uint8_t const *data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader r(data, size);
  Model model;
  size_t const length = static_cast<size_t>(r.Number(0xFFFF));
  for (size_t i = 0; i < length && !r.AtEnd(); ++i) model.m_Data += static_cast<char>(r.Byte());

  FILE *file = std::tmpfile();
  if (!file) return 0;
  int const fd = fileno(file);
  PLINTOR_FUZZ_CHECK(::write(fd, model.m_Data.data(), model.m_Data.size()) ==
                     static_cast<ssize_t>(model.m_Data.size()));
  PLINTOR_FUZZ_CHECK(::lseek(fd, 0, SEEK_SET) == 0);
  utl_BinIStream in(fd, omi_Swapper::e_LittleEndian);

  bool going = true;
  while (going && !r.AtEnd()) {
    switch (r.Byte() % 13) {
      case 0:
        going = Scalar<signed char>(in, model, [](utl_BinIStream &s) { return s.ReadSchar(); });
        break;
      case 1:
        going = Scalar<unsigned char>(in, model, [](utl_BinIStream &s) { return s.ReadUchar(); });
        break;
      case 2:
        going = Scalar<short>(in, model, [](utl_BinIStream &s) { return s.ReadShort(); });
        break;
      case 3:
        going = Scalar<unsigned short>(in, model, [](utl_BinIStream &s) { return s.ReadUShort(); });
        break;
      case 4:
        going = Scalar<int>(in, model, [](utl_BinIStream &s) { return s.ReadInt(); });
        break;
      case 5:
        going = Scalar<unsigned int>(in, model, [](utl_BinIStream &s) { return s.ReadUInt(); });
        break;
      case 6:
        going = Scalar<int64_t>(in, model, [](utl_BinIStream &s) { return s.ReadInt64(); });
        break;
      case 7:
        going = Scalar<uint64_t>(in, model, [](utl_BinIStream &s) { return s.ReadUInt64(); });
        break;
      case 8:
        going = String(in, model);
        break;
      case 9:
        going = Array<int>(in, model, r.Byte(), [](utl_BinIStream &s, int *v, int n) { s.ReadIntArray(v, n); });
        break;
      case 10:
        going = Array<float>(in, model, r.Byte(), [](utl_BinIStream &s, float *v, int n) { s.ReadFloatArray(v, n); });
        break;
      case 11:
        going =
            Array<double>(in, model, r.Byte(), [](utl_BinIStream &s, double *v, int n) { s.ReadDoubleArray(v, n); });
        break;
      default: {
        int const n = r.Byte();
        std::vector<char> got(static_cast<size_t>(n) + 1);
        Outcome const ours = Run([&] { in.Read(got.data(), n); });
        std::string bytes;
        PLINTOR_FUZZ_CHECK(ours == model.Take(static_cast<size_t>(n), bytes));
        if (ours == e_Value) PLINTOR_FUZZ_CHECK(std::memcmp(got.data(), bytes.data(), bytes.size()) == 0);
        going = ours == e_Value;
        break;
      }
    }
  }
  // After an end of the data the stream has consumed everything.
  if (!going && model.m_Pos == model.m_Data.size()) {
    char b;
    PLINTOR_FUZZ_CHECK(::read(fd, &b, 1) == 0);
  }
  std::fclose(file);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_bin_stream)
