#include "utl/utl_UrlParser.h"

#include "nex/nex_TextException.h"
#include "rgx/rgx_funcs.h"

namespace {

// The schemes that IsUrl accepts, ending with a null.
char const* const s_Schemes[] = {"fnmrdb", nullptr};

// A fixed pattern, borrowed rather than copied for each match.
cow_String Pattern(char const* text) { return cow_String(text, 0, cow_String::Borrow); }

bool Matches(char const* pattern, cow_String const& subject) {
  return rgx_match(Pattern(pattern), subject).IsMatched();
}

// Groups count from 1 in the order of their opening parentheses, so adding one to a pattern shifts
// the numbers passed here.
cow_String Group(char const* pattern, cow_String const& subject, int group) {
  return rgx_match(Pattern(pattern), subject).NthString(group);
}

}  // namespace

bool utl_UrlParser::IsRFCUrl(cow_String const& s) { return Matches("([a-zA-Z\\+\\.-]+):", s); }

// A well-formed scheme is not enough; it must also equal an entry of s_Schemes.
bool utl_UrlParser::IsUrl(cow_String const& s) {
  if (!IsRFCUrl(s)) return false;
  cow_String const scheme = GetScheme(s);
  for (char const* const* known = s_Schemes; *known; ++known)
    if (scheme == *known) return true;
  return false;
}

cow_String utl_UrlParser::GetScheme(cow_String const& s) { return Group("^([a-zA-Z\\+\\.-]+):", s, 1); }

bool utl_UrlParser::IsScheme(cow_String const& url, cow_String const& scheme) {
  // Scheme becomes part of a pattern below, so brackets, stars and the like are refused here, as
  // is an empty scheme.
  if (!Matches("^[a-zA-Z\\+\\.-]+$", scheme)) return false;
  cow_String pattern("^");
  pattern += scheme;
  pattern += ":";
  try {
    return rgx_match(pattern, url).IsMatched();
  } catch (nex_TextException const&) {
    // The scheme's '+' made a pattern that does not compile ("^+x:").
    return false;
  }
}

bool utl_UrlParser::HasPath(cow_String const& s) { return Matches("^[a-zA-Z\\+\\.-]+://[^/]*/[^\\?]+", s); }

// The slash after the authority is left out and a '?' ends the path: the example above gives
// "a/b".
cow_String utl_UrlParser::GetPath(cow_String const& s) { return Group("^[a-zA-Z\\+\\.-]+://[^/]*/([^\\?]+)", s, 1); }

cow_String utl_UrlParser::GetAuthority(cow_String const& s) { return Group("^[a-zA-Z\\+\\.-]+://([^/]*)", s, 1); }

bool utl_UrlParser::HasUser(cow_String const& s) { return Matches("^[^:]+.*@", GetAuthority(s)); }

cow_String utl_UrlParser::GetUser(cow_String const& s) { return Group("^([^:]+).*@", GetAuthority(s), 1); }

bool utl_UrlParser::HasPass(cow_String const& s) { return Matches(":[^@]+@", GetAuthority(s)); }

cow_String utl_UrlParser::GetPass(cow_String const& s) { return Group(":([^@]+)@", GetAuthority(s), 1); }

bool utl_UrlParser::HasHost(cow_String const& s) { return Matches("^([^@]+@)?[^:]+", GetAuthority(s)); }

cow_String utl_UrlParser::GetHost(cow_String const& s) { return Group("^([^@]+@)?([^:]*)", GetAuthority(s), 2); }

bool utl_UrlParser::HasPort(cow_String const& s) { return Matches("^([^@]*@)?([^:]*:)?[0-9]+", GetAuthority(s)); }

// In "u:p@h:12" the first group takes "u:p@", so the password's colon is not mistaken for the
// port's; the second takes "h:" and the third yields "12".
cow_String utl_UrlParser::GetPort(cow_String const& s) {
  return Group("^([^@]*@)?([^:]*:)?([0-9]*)", GetAuthority(s), 3);
}
