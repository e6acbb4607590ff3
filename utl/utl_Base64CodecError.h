#ifndef UTL_UTL_BASE64CODECERROR_H
#define UTL_UTL_BASE64CODECERROR_H

#include "nex/nex_TextException.h"

// A failure of the Base64 codec: a text exception with one of the codec's
// messages ("memory allocation failure", "malloc failure", "padding error",
// "strict checking failure"), translated. The codec throws it by value, with
// no source location. It keeps the type id and the persistence of
// nex_TextException.
class PLINTOR_API utl_Base64CodecError : public nex_TextException {
 public:
  // The translation of text.
  explicit utl_Base64CodecError(char const* text);
  utl_Base64CodecError(utl_Base64CodecError const& o);
  ~utl_Base64CodecError() override;

  void Propagate() const override;
};

#endif
