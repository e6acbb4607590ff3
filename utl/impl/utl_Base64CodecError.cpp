/*
 * Passes the codec's failure text through atr_TranslateFormat to the base exception; Propagate
 * throws a copy that keeps this type.
 */
#include "utl/utl_Base64CodecError.h"

#include "typ/atr_TranslateFormat.h"

utl_Base64CodecError::utl_Base64CodecError(char const* text) : nex_TextException(atr_TranslateFormat(text)) {}

utl_Base64CodecError::utl_Base64CodecError(utl_Base64CodecError const& o) : nex_TextException(o) {}

utl_Base64CodecError::~utl_Base64CodecError() {}

void utl_Base64CodecError::Propagate() const { throw utl_Base64CodecError(*this); }
