#ifndef BIO_IMPL_BIO_SHAREDDEVICES_H
#define BIO_IMPL_BIO_SHAREDDEVICES_H

#include "bio/bio_Idevice.h"
#include "bio/bio_Odevice.h"

// The devices that the facility's start-up makes for the memory filters'
// base classes (null before the first bio_initialize and after the last
// bio_finalize). The memory filters never move bytes through them.
bio_Odevice* bio_SharedIOmemOutput();
bio_Idevice* bio_SharedIOmemInput();
bio_Idevice* bio_SharedExternalInput();
bio_Odevice* bio_SharedExternalOutput();

#endif
