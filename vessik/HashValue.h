#ifndef VESSIK_HASHVALUE_H
#define VESSIK_HASHVALUE_H

#include "vessik/vessik_api.h"

// Bucket index of a key: below buckets, spread over all of them; 0 when
// buckets is 0.
VESSIK_API unsigned HashValue(unsigned const& key, unsigned buckets);
VESSIK_API unsigned HashValue(void* const& key, unsigned buckets);

#endif
