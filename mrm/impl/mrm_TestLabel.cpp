/*
 * Prints a test label from its three int fields: 1, 2 and 3 give mrm_Test/1/2/3.
 */
#include "mrm/mrm_TestLabel.h"

#include "typ/aio_StreamShortcuts.h"

void mrm_TestLabel::PrintLabel(aio_ostream& os, mrm_Label const& label) {
  os << "mrm_Test/" << label.ConstGetUField(0) << "/" << label.ConstGetUField(1) << "/" << label.ConstGetUField(2);
}
