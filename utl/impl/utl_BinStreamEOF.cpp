/*
 * Reports that a binary stream ended before a read was complete; Propagate and Copy are overridden
 * so that a rethrown or copied exception keeps this type.
 */
#include "utl/utl_BinStreamEOF.h"

#include "typ/atr_TranslateFormat.h"

utl_BinStreamEOF::utl_BinStreamEOF()
    : utl_BinStreamException(atr_TranslateFormat("*** ERROR: End of file on binary stream.")) {}

utl_BinStreamEOF::utl_BinStreamEOF(utl_BinStreamEOF const& o) : utl_BinStreamException(o) {}

utl_BinStreamEOF::~utl_BinStreamEOF() {}

void utl_BinStreamEOF::Propagate() const { throw utl_BinStreamEOF(*this); }

nex_Exception* utl_BinStreamEOF::Copy() const { return new utl_BinStreamEOF(*this); }
