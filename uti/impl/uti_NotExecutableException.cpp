/*
 * Reports a program that cannot be run; the name is formatted into the message of the
 * nex_TextException base and not kept separately.
 */
#include "uti/uti_NotExecutableException.h"

#include "typ/atr_TranslateFormat.h"

uti_NotExecutableException::uti_NotExecutableException(cow_String const& name)
    : nex_TextException(atr_TranslateFormat("%s is not executable.", name.c_str())) {}

uti_NotExecutableException::uti_NotExecutableException(uti_NotExecutableException const& o) : nex_TextException(o) {}

uti_NotExecutableException::~uti_NotExecutableException() {}

// Throws a copy typed as this class, so its own handlers match.
void uti_NotExecutableException::Propagate() const { throw uti_NotExecutableException(*this); }

nex_Exception* uti_NotExecutableException::Copy() const { return new uti_NotExecutableException(*this); }
