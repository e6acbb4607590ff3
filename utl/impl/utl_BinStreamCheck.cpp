#include "utl/impl/utl_BinStreamCheck.h"

#include <cerrno>

#include "plat/plat_ErrorText.h"
#include "plat/plat_Stream.h"
#include "typ/atr_TranslateFormat.h"
#include "utl/utl_BinStreamException.h"

atr_String utl_BinStreamErrorText(int code) { return atr_String(plat_getRuntimeErrorText(code).c_str()); }

void utl_BinStreamCheckDescriptor(int fd) {
  // There is no binary mode to set on Linux; what can fail is the
  // descriptor itself.
  if (!plat_isOpenDescriptor(fd))
    utl_BinStreamException(
        atr_TranslateFormat("*** ERROR: Can't set stream to binary mode: %s", plat_getRuntimeErrorText(errno).c_str()))
        .Throw(__FILE__, __LINE__);
}
