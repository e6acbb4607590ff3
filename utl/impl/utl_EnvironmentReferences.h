#ifndef UTL_IMPL_UTL_ENVIRONMENTREFERENCES_H
#define UTL_IMPL_UTL_ENVIRONMENTREFERENCES_H

#include <string>

// Expands the %NAME% references of the text, then its $NAME references,
// through the installed environment provider. After each substitution the
// search starts again from the beginning, so that values holding references
// are expanded in turn. An unset variable, or a name longer than 255
// characters, is left as written. Expansion stops, leaving the rest as
// written, after 256 substitutions or once the text is longer than 64 KiB:
// a variable that refers to itself would otherwise never end.
void utl_expandEnvironmentReferences(std::string& text);

#endif
