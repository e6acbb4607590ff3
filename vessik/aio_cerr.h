#ifndef VESSIK_AIO_CERR_H
#define VESSIK_AIO_CERR_H

#include "vessik/aio_ostream.h"
#include "vessik/vessik_api.h"

// The process's error stream: every item goes straight to stderr, in order
// with other writes to stderr; flush flushes stderr. It lives as long as the
// process. Closing it only flushes it: it stays open.
VESSIK_API extern aio_ostream& aio_cerr;

#endif
