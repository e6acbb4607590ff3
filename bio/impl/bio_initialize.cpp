#include "bio/bio_initialize.h"

#include "bio/bio_Buffer.h"
#include "bio/bio_ImemoryDevice.h"
#include "bio/bio_OmemoryDevice.h"
#include "bio/impl/bio_SharedDevices.h"
#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

// The shared buffer of bio_IOmemFilter with its two devices, then one buffer
// for each external-memory filter with the device of its direction.
static bio_Buffer* s_IOmemBuffer = nullptr;
static bio_OmemoryDevice* s_IOmemOutput = nullptr;
static bio_ImemoryDevice* s_IOmemInput = nullptr;
static bio_Buffer* s_ExternalInputBuffer = nullptr;
static bio_ImemoryDevice* s_ExternalInput = nullptr;
static bio_Buffer* s_ExternalOutputBuffer = nullptr;
static bio_OmemoryDevice* s_ExternalOutput = nullptr;

bio_Odevice* bio_SharedIOmemOutput() { return s_IOmemOutput; }
bio_Idevice* bio_SharedIOmemInput() { return s_IOmemInput; }
bio_Idevice* bio_SharedExternalInput() { return s_ExternalInput; }
bio_Odevice* bio_SharedExternalOutput() { return s_ExternalOutput; }

template <class T>
static void Destroy(T*& p) {
  delete p;
  p = nullptr;
}

// Each piece is made only when missing, and the tear-down deletes whatever
// was made, so a start-up that ran out of memory part way leaks nothing.
void bio_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  if (!s_IOmemBuffer) s_IOmemBuffer = new bio_Buffer(0);
  if (!s_IOmemOutput) s_IOmemOutput = new bio_OmemoryDevice(*s_IOmemBuffer);
  if (!s_IOmemInput) s_IOmemInput = new bio_ImemoryDevice(*s_IOmemBuffer);
  if (!s_ExternalInputBuffer) s_ExternalInputBuffer = new bio_Buffer(0);
  if (!s_ExternalInput) s_ExternalInput = new bio_ImemoryDevice(*s_ExternalInputBuffer);
  if (!s_ExternalOutputBuffer) s_ExternalOutputBuffer = new bio_Buffer(0);
  if (!s_ExternalOutput) s_ExternalOutput = new bio_OmemoryDevice(*s_ExternalOutputBuffer);
}

void bio_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  Destroy(s_ExternalInput);
  Destroy(s_ExternalInputBuffer);
  Destroy(s_ExternalOutput);
  Destroy(s_ExternalOutputBuffer);
  Destroy(s_IOmemOutput);
  Destroy(s_IOmemInput);
  Destroy(s_IOmemBuffer);
}
