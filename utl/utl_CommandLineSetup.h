#ifndef UTL_UTL_COMMANDLINESETUP_H
#define UTL_UTL_COMMANDLINESETUP_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "utl/utl_CommandLine.h"

// utl_CommandLineSetup(argc, argv) hands the host's command line to the
// process-wide utl_CommandLine, once, at start-up, before other threads read
// it. With "-clargsfile <file>" as the first two arguments the words come
// from that file instead: words are separated by white space (a carriage
// return included), have no quoting and may be of any length. The program
// name and at most 1023 words are kept; past them the error stream says so,
// once, and the rest of the file is ignored. A file that cannot be opened is
// reported on the error stream and leaves the store empty.
PLINTOR_API void utl_CommandLineSetup(int argc, char const* const* argv);

// The path of the job's output file named by the suffix: the base name is
// the variable "SUPAUXNAME" when it is set and does not start with a blank,
// else the option "job"; the directory is the option "outdir". A missing
// "job" (when it is needed) or "outdir" raises
// utl_MissingCmdLineArgException.
PLINTOR_API cow_String utl_JobFileName(cow_String const& suffix);

#endif
