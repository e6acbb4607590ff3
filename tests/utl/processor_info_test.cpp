// The processor's identification against /proc/cpuinfo.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "utl/utl_ProcessorInfo.h"

namespace {

// The fields of the first processor block of /proc/cpuinfo.
struct CpuInfo {
  // A field stays empty when its key does not occur.
  std::string vendor, model;
  std::set<std::string> flags;
};

CpuInfo ReadCpuInfo() {
  CpuInfo info;
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    // An empty line ends the block of the first processor; the others are not read.
    if (line.empty()) break;
    size_t const colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    // The keys are padded with tabs before the colon.
    key.erase(key.find_last_not_of(" \t") + 1);
    // Skips the colon and the blank after it. A line that ends at its colon gives an empty value,
    // where substr past the end would throw.
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    if (key == "vendor_id") info.vendor = value;
    if (key == "model name") info.model = value;
    if (key == "flags") {
      std::istringstream words(value);
      for (std::string w; words >> w;) info.flags.insert(w);
    }
  }
  return info;
}

// A string of blanks only becomes empty: the first erase then runs to the end of the string.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

#if defined(__x86_64__) || defined(__i386__)

TEST(ProcessorInfo, AgreesWithCpuinfo) {
  CpuInfo const info = ReadCpuInfo();
  // Twelve characters and the terminator. The fill with x shows that the call writes the
  // terminator itself.
  char vendor[13];
  std::memset(vendor, 'x', sizeof vendor);
  EXPECT_EQ(utl_getVendorId(vendor), vendor);
  EXPECT_EQ(vendor[12], '\0');
  EXPECT_EQ(std::string(vendor), info.vendor);
  EXPECT_EQ(utl_isIntelCore(), info.vendor == "GenuineIntel" ? 1 : 0);
  EXPECT_EQ(utl_isAMDCore(), info.vendor == "AuthenticAMD" ? 1 : 0);

  // One byte more than the call may fill; the last byte must keep its x.
  char model[49];
  std::memset(model, 'x', sizeof model);
  EXPECT_EQ(utl_getProcessorModel(model), model);
  EXPECT_EQ(model[48], 'x') << "no terminator is added past the 48 bytes";
  model[48] = '\0';
  // Either text may be padded with blanks, so both are trimmed before the comparison.
  EXPECT_EQ(Trimmed(model), Trimmed(info.model));

  EXPECT_EQ(utl_hasSSEsupport(), info.flags.count("sse") ? 1 : 0);
  EXPECT_EQ(utl_hasSSE2support(), info.flags.count("sse2") ? 1 : 0);
  // Linux lists SSE3 under the name pni.
  EXPECT_EQ(utl_hasSSE3support(), info.flags.count("pni") ? 1 : 0);
  EXPECT_EQ(utl_isP4Compat(), utl_hasSSE2support());
  // Only an AMD processor that reports the instructions has them.
  EXPECT_EQ(utl_has3DNOWsupport(), info.vendor == "AuthenticAMD" && info.flags.count("3dnow") ? 1 : 0);
}

#else

// Without the instruction the functions still have to give defined results: an empty vendor, 48
// zero bytes and no features. The model buffer has no room for a terminator, so it is compared
// byte by byte.
TEST(ProcessorInfo, NoIdentificationInstruction) {
  char vendor[13];
  char model[48];
  EXPECT_STREQ(utl_getVendorId(vendor), "");
  utl_getProcessorModel(model);
  for (char c : model) EXPECT_EQ(c, '\0');
  EXPECT_EQ(utl_isIntelCore() + utl_isAMDCore() + utl_hasSSEsupport() + utl_has3DNOWsupport(), 0);
}

#endif

}  // namespace
