#ifndef VESSIK_OMI_SWAPPER_H
#define VESSIK_OMI_SWAPPER_H

// Byte orders that stream constructors take; only passed through.
class omi_Swapper {
 public:
  enum EndianType { e_LittleEndian = 0, e_BigEndian = 1 };
};

#endif
