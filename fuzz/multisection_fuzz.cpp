// Multi-section files from outside: the fuzzed bytes are a file opened read
// only. The reader must raise only clean exceptions and never read past the
// data, and a model of the format must agree on what it accepts: every
// section of an accepted file reads back as the model's bytes, and only
// when their checksum is the stored one.
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "nex/nex_Exception.h"
#include "utl/utl_MultisectionFile.h"

namespace {

struct ModelSection {
  std::string name;
  std::string data;
  uint32_t crc;
};

uint32_t Crc32Mpeg2(std::string const& bytes) {
  uint32_t r = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    r ^= static_cast<uint32_t>(c) << 24;
    for (int i = 0; i < 8; ++i) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
  }
  return r;
}

// The table of a well-formed file, or false.
bool Model(std::string const& b, std::vector<ModelSection>& out) {
  size_t p = 0;
  auto word = [&](int32_t& v) {
    if (b.size() - p < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(b[p + i])) << (8 * i);
    v = static_cast<int32_t>(u);
    p += 4;
    return true;
  };
  if (b.size() < 4 || std::memcmp(b.data(), "\x28\xC1\x1D\xAF", 4) != 0) return false;
  p = 4;
  int32_t version, count;
  if (!word(version) || version != 1 || !word(count) || count < 0) return false;
  std::vector<int32_t> lengths;
  for (int32_t i = 0; i < count; ++i) {
    int32_t n, length, crc;
    if (!word(n) || n < 0 || b.size() - p < static_cast<size_t>(n)) return false;
    ModelSection s;
    s.name = b.substr(p, static_cast<size_t>(n));
    p += static_cast<size_t>(n);
    if (!word(length) || length < 0 || !word(crc)) return false;
    s.crc = static_cast<uint32_t>(crc);
    out.push_back(s);
    lengths.push_back(length);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    if (b.size() - p < static_cast<size_t>(lengths[i])) return false;
    out[i].data = b.substr(p, static_cast<size_t>(lengths[i]));
    p += static_cast<size_t>(lengths[i]);
  }
  return true;
}

}  // namespace

int plintor_fuzz_multisection(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  char path[] = "/tmp/plintor-msf-XXXXXX";
  int const fd = mkstemp(path);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    unlink(path);
    return 0;
  }
  close(fd);
  std::vector<ModelSection> model;
  bool const wellFormed = Model(bytes, model);
  bool opened = false;
  try {
    utl_MultisectionFile file(path, utl_e_FileRead);
    opened = true;
    for (ModelSection const& s : model) {
      cow_String const name(s.name.data(), static_cast<int32_t>(s.name.size()));
      PLINTOR_FUZZ_CHECK(file.hasSection(name));
      int const length = file.getSectionLength(name);
      std::vector<char> got(static_cast<size_t>(length) + 1);
      bool verified = true;
      try {
        file.getSectionData(name, got.data());
      } catch (nex_Exception const&) {
        verified = false;
      }
      // The first section of a name wins, as the reader searches in order.
      ModelSection const* first = &s;
      for (ModelSection const& o : model)
        if (o.name == s.name) {
          first = &o;
          break;
        }
      PLINTOR_FUZZ_CHECK(static_cast<size_t>(length) == first->data.size());
      PLINTOR_FUZZ_CHECK(verified == (Crc32Mpeg2(first->data) == first->crc));
      if (verified) PLINTOR_FUZZ_CHECK(std::memcmp(got.data(), first->data.data(), first->data.size()) == 0);
    }
  } catch (nex_Exception const&) {
  }
  PLINTOR_FUZZ_CHECK(opened == wellFormed);
  unlink(path);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_multisection)
