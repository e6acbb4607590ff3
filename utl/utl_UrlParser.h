#ifndef UTL_UTL_URLPARSER_H
#define UTL_UTL_URLPARSER_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Takes URLs apart with one regular expression per question, each compiled
// once per thread (rgx_match). A part that is not there is the empty text.
// The user, password, host and port are read from the authority, the text
// between "://" and the next '/'.
class PLINTOR_API utl_UrlParser {
 public:
  // Some "<scheme>:" anywhere in s.
  static bool IsRFCUrl(cow_String const& s);
  // An RFC URL whose scheme is one of the library's own ("fnmrdb").
  static bool IsUrl(cow_String const& s);
  static cow_String GetScheme(cow_String const& s);
  // Whether url begins with "<scheme>:". The scheme is read as a regular
  // expression ('.' matches any character); a scheme that is not made of
  // letters, '+', '.' and '-', or that does not compile as a pattern ("+x"),
  // gives false.
  static bool IsScheme(cow_String const& url, cow_String const& scheme);
  // The path after the authority, without its leading '/', up to a '?'.
  static bool HasPath(cow_String const& s);
  static cow_String GetPath(cow_String const& s);
  static bool HasUser(cow_String const& s);
  static cow_String GetUser(cow_String const& s);
  static bool HasPass(cow_String const& s);
  static cow_String GetPass(cow_String const& s);
  static bool HasHost(cow_String const& s);
  static cow_String GetHost(cow_String const& s);
  static bool HasPort(cow_String const& s);
  static cow_String GetPort(cow_String const& s);

 private:
  PLINTOR_HIDDEN static cow_String GetAuthority(cow_String const& s);
};

#endif
