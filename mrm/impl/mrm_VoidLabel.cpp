/*
 * Prints a void label with no separator: field 0 of 5 gives VOID5.
 */
#include "mrm/mrm_VoidLabel.h"

#include "typ/aio_StreamShortcuts.h"

void mrm_VoidLabel::PrintLabel(aio_ostream& os, mrm_Label const& label) { os << "VOID" << label.ConstGetUField(0); }
