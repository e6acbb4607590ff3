/*
 * Writes a greeting and the job phase label to the error stream, ignoring its arguments.
 */
#include "mrm/mrm_test.h"

#include "mrm/mrm_JobPhaseLabel.h"
#include "typ/aio_StreamShortcuts.h"
#include "vessik/aio_cerr.h"

int mrm_test(int, char**) {
  aio_cerr << "Hello world\n";
  aio_cerr << "The label is " << mrm_JobPhaseLabel() << "\n";
  aio_cerr.flush();
  return 0;
}
