#include "plat/plat_ErrorText.h"

#include <cstring>

namespace {

// strerror_r comes in two forms: the GNU one returns the text (which may or
// may not be the buffer), the XSI one fills the buffer and returns 0.
[[maybe_unused]] char const* TextOf(char* result, char const*) { return result; }
[[maybe_unused]] char const* TextOf(int result, char const* buffer) { return result == 0 ? buffer : nullptr; }

}  // namespace

std::string plat_getRuntimeErrorText(int errorNumber) {
  char buffer[256];
  buffer[0] = '\0';
  char const* text = TextOf(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
  if (!text || !*text) return "Unknown error " + std::to_string(errorNumber);
  return text;
}

std::string plat_getSystemErrorText(uint32_t code) { return plat_getRuntimeErrorText(static_cast<int>(code)); }
