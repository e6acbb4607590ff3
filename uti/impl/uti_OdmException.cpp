/*
 * Turns an error number and its first argument into a translated message followed by the location,
 * and leaves storage to uti_NumberedErrorLayer.
 */
#include "uti/uti_OdmException.h"

#include "typ/atr_TranslateFormat.h"
#include "uti/impl/uti_NumberedErrorLayerMembers.h"

// The member definitions are seen only by sources that include the members header, so they are
// instantiated here for the users of the class.
template class uti_NumberedErrorLayer<uti_OdmException, cow_String>;

uti_OdmException::uti_OdmException(cow_String const& location, int errorNo, cow_String const& argStr1,
                                   cow_String const& argStr2)
    : uti_NumberedErrorLayer(location, errorNo, argStr1, argStr2) {}

uti_OdmException::uti_OdmException(uti_OdmException const& o) : uti_NumberedErrorLayer(o) {}

uti_OdmException::uti_OdmException(cls_ReadVisitor const& visitor) : uti_NumberedErrorLayer(visitor) {}

uti_OdmException::~uti_OdmException() {}

// The id must be 0 to 3, the positions at which the layer reads, writes and registers its fields.
char const* uti_OdmException::FieldName(int id) {
  static char const* const s_Names[] = {"m_Location", "m_ErrorNo", "m_ArgStr1", "m_ArgStr2"};
  return s_Names[id];
}

atr_String uti_OdmException::JournalMessage() const {
  // By number; "%1$s" is the first argument.
  static char const* const s_Formats[] = {
      "The system ran out of memory.\n", "Invalid step: %1$s\n",     "Invalid frame: %1$s\n",
      "Invalid user step: %1$s\n",       "Invalid user frame: %1$s\n", "Invalid instance: %1$s\n",
  };
  // The cast makes a negative number very large, so one comparison rejects both -1 and 6, and the
  // message is then empty.
  unsigned const number = static_cast<unsigned>(GetErrorNo());
  if (number >= sizeof(s_Formats) / sizeof(s_Formats[0])) return atr_String();
  atr_String text = atr_TranslateFormat(s_Formats[number], GetArgStr1().c_str());
  if (text.IsEmpty()) return text;
  // The location is passed as an argument, so a percent sign in it is not taken for a conversion.
  text.append(atr_TranslateFormat("%s", GetLocation().c_str()));
  text.AppendNewline();
  return text;
}

cow_String uti_OdmException::PythonType() const { return cow_String("OdmError"); }
