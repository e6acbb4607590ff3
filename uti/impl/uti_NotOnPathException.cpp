/*
 * Reports a name that was not found in PATH, with the message text held by the nex_TextException
 * base.
 */
#include "uti/uti_NotOnPathException.h"

#include "typ/atr_TranslateFormat.h"

uti_NotOnPathException::uti_NotOnPathException(cow_String const& name)
    : nex_TextException(atr_TranslateFormat("%s not found in PATH.", name.c_str())) {}

uti_NotOnPathException::uti_NotOnPathException(uti_NotOnPathException const& o) : nex_TextException(o) {}

uti_NotOnPathException::~uti_NotOnPathException() {}

void uti_NotOnPathException::Propagate() const { throw uti_NotOnPathException(*this); }

// Allocates with new and hands the caller the raw pointer.
nex_Exception* uti_NotOnPathException::Copy() const { return new uti_NotOnPathException(*this); }
