#ifndef PLAT_PLAT_ENVIRONMENT_H
#define PLAT_PLAT_ENVIRONMENT_H

#include <optional>
#include <string>

// The process environment, read through this one seam. Internal to the
// library; nothing here is exported.

// The value of the variable, or nothing when it is not set. A variable set
// to the empty text is set. A null or empty name is never set.
std::optional<std::string> plat_getEnvironment(char const* name);

#endif
