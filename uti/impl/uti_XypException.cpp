/*
 * An exception for numbered errors that keeps a function text, an error number and two argument
 * strings in a shared layer template, instantiated here for this class.
 */
#include "uti/uti_XypException.h"

#include "typ/atr_TranslateFormat.h"
#include "uti/impl/uti_NumberedErrorLayerMembers.h"

template class uti_NumberedErrorLayer<uti_XypException, atr_String>;

uti_XypException::uti_XypException(atr_String const& function, int xypError, cow_String const& argStr1,
                                   cow_String const& argStr2)
    : uti_NumberedErrorLayer(function, xypError, argStr1, argStr2) {}

uti_XypException::uti_XypException(uti_XypException const& o) : uti_NumberedErrorLayer(o) {}

uti_XypException::uti_XypException(cls_ReadVisitor const& visitor) : uti_NumberedErrorLayer(visitor) {}

uti_XypException::~uti_XypException() {}

// The id is used directly as an index and must be 0 to 3; 1 gives "m_XypError".
char const* uti_XypException::FieldName(int id) {
  static char const* const s_Names[] = {"m_Function", "m_XypError", "m_ArgStr1", "m_ArgStr2"};
  return s_Names[id];
}

atr_String uti_XypException::JournalMessage() const {
  // The cast covers negative numbers too: -1 becomes a huge unsigned value and gets the fallback,
  // as 69 does, while 0 to 68 give the function text.
  if (static_cast<unsigned>(GetXypError()) > 68u) return atr_TranslateFormat("Error message not implemented yet.");
  return GetFunction();
}

cow_String uti_XypException::PythonType() const { return cow_String("XypError"); }
