/*
 * Input device over one buffer, which NextBuffer hands out again.
 */
#include "bio/bio_ImemoryDevice.h"

void bio_ImemoryDevice::Release() {}

bio_Buffer* bio_ImemoryDevice::NextBuffer() { return m_Buffer; }
