#include "plat/plat_Environment.h"

#include <cstdlib>

std::optional<std::string> plat_getEnvironment(char const* name) {
  if (!name || !*name) return std::nullopt;
  char const* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}
