/*
 * Builds file error messages, passing the arguments in the order the formats number them.
 */
#include "utl/impl/utl_FileErrorText.h"

#include "plat/plat_ErrorText.h"
#include "typ/atr_TranslateFormat.h"

atr_String utl_FileErrorText(char const* format, int code, cow_String const& name, cow_String const& call) {
  return atr_TranslateFormat(format, call.c_str(), plat_getRuntimeErrorText(code).c_str(), name.c_str());
}
