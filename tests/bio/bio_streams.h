#ifndef TESTS_BIO_BIO_STREAMS_H
#define TESTS_BIO_BIO_STREAMS_H

// Filter pairs over memory for the bio tests, and Python's struct module as
// the oracle of byte layouts.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bio/bio_Buffer.h"
#include "bio/bio_IinternalFilter.h"
#include "bio/bio_ImemoryDevice.h"
#include "bio/bio_OinternalFilter.h"
#include "bio/bio_OmemoryDevice.h"
#include "command_output.h"
#include "hex_text.h"

// An output and an input device-based filter over one buffer.
struct DevicePair {
  explicit DevicePair(unsigned size) : m_Buffer(size), m_Out(m_Buffer), m_In(m_Buffer), m_Writer(m_Out), m_Reader(m_In) {}

  // The written and unread bytes.
  std::string Unread() const {
    return std::string(m_Buffer.m_Data + m_Buffer.m_Position, m_Buffer.m_End - m_Buffer.m_Position);
  }

  bio_Buffer m_Buffer;
  bio_OmemoryDevice m_Out;
  bio_ImemoryDevice m_In;
  bio_OinternalFilter m_Writer;
  bio_IinternalFilter m_Reader;
};

// An input device-based filter over a copy of bytes.
struct DeviceReader {
  explicit DeviceReader(std::string const& bytes)
      : m_Buffer(static_cast<unsigned>(bytes.size())), m_In(m_Buffer), m_Reader(m_In) {
    bytes.copy(m_Buffer.m_Data, bytes.size());
    m_Buffer.m_End = static_cast<unsigned>(bytes.size());
  }

  bio_Buffer m_Buffer;
  bio_ImemoryDevice m_In;
  bio_IinternalFilter m_Reader;
};

inline std::string Hex(std::string const& bytes) { return plintor_ToHex(bytes); }

// Each Python expression (struct and math imported) evaluated to bytes and
// given back in hex, in order.
inline std::vector<std::string> PythonBytes(std::vector<std::string> const& expressions) {
  std::string program = "import struct, math, sys\nfor e in sys.stdin.read().split('\\n'):\n  if e: print(eval(e).hex())\n";
  std::string path = ::testing::TempDir() + "bio_oracle_input.txt";
  FILE* f = std::fopen(path.c_str(), "w");
  EXPECT_NE(f, nullptr);
  if (!f) return {};
  for (std::string const& e : expressions) std::fprintf(f, "%s\n", e.c_str());
  std::fclose(f);
  std::string const cmd = "python3 -c \"" + program + "\" < " + path;
  std::optional<std::string> const output = plintor_CommandOutput(cmd);
  std::remove(path.c_str());
  std::vector<std::string> lines;
  EXPECT_TRUE(output.has_value()) << "python3 is the oracle";
  if (!output) return lines;
  std::string const& out = *output;
  size_t pos = 0;
  for (size_t end; (end = out.find('\n', pos)) != std::string::npos; pos = end + 1) lines.push_back(out.substr(pos, end - pos));
  EXPECT_EQ(lines.size(), expressions.size());
  return lines;
}

// A double or float as an exact Python literal.
inline std::string PyFloat(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "float.fromhex('%a')", x);
  return text;
}

#endif
