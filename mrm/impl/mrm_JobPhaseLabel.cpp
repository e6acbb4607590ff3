/*
 * Prints a job phase label as a fixed word, ignoring its fields.
 */
#include "mrm/mrm_JobPhaseLabel.h"

#include "typ/aio_StreamShortcuts.h"

void mrm_JobPhaseLabel::PrintLabel(aio_ostream& os, mrm_Label const&) { os << "mrm_JobPhase"; }
