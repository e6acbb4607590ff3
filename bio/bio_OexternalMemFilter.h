#ifndef BIO_BIO_OEXTERNALMEMFILTER_H
#define BIO_BIO_OEXTERNALMEMFILTER_H

#include <cstdint>

#include "bio/bio_Ofilter.h"

// Writes the external-memory format into a chain of blocks: shorts widened
// to 4 bytes, bools as 0 or 1, everything else in its natural form. Each
// block is a multiple of e_BlockQuantum and begins with a header (the
// previous block and the data bytes it holds); a value never straddles two
// blocks. GetBuffer joins the chain into one block. At most 2^32 - 1 bytes
// in all: a write past that throws omi_FatalError and writes nothing.
class PLINTOR_API bio_OexternalMemFilter : public bio_Ofilter {
 public:
  static constexpr unsigned e_BlockQuantum = 1048576;
  // The previous block's address and a 32-bit byte count, padded to the
  // pointer's alignment.
  static constexpr unsigned e_BlockHeaderSize = 2 * sizeof(void*);

  // The first block: size rounded up to e_BlockQuantum (one quantum for 0),
  // its header included. std::bad_alloc when it cannot be had.
  explicit bio_OexternalMemFilter(unsigned size);
  ~bio_OexternalMemFilter() override;

  // Every byte written so far, contiguous and in order; size receives their
  // count. Joins the chain when it has more than one block (std::bad_alloc,
  // and the chain left as it was, when the joined block cannot be had).
  // Writing may go on; the result stays valid until the next write.
  char const* GetBuffer(unsigned& size);

  void Put(char const* text) override;
  void Put(double const& value) override;
  void Put(float const& value) override;
  void Put(unsigned const& value) override;
  void Put(int const& value) override;
  void Put(unsigned short const& value) override;
  void Put(short const& value) override;
  void Put(unsigned char const& value) override;
  void Put(char const& value) override;
  void Put(bool const& value) override;
  void PutArray(double const* values, unsigned count) override;
  void PutArray(float const* values, unsigned count) override;
  void PutArray(unsigned const* values, unsigned count) override;
  void PutArray(int const* values, unsigned count) override;
  void PutArray(unsigned short const* values, unsigned count) override;
  void PutArray(short const* values, unsigned count) override;
  void PutArray(unsigned char const* values, unsigned count) override;
  void PutArray(char const* values, unsigned count) override;
  void PutArray(bool const* values, unsigned count) override;

 protected:
  // Bytes as they are.
  void longMove(char const* bytes, unsigned n) override;
  void shortMove(char const* bytes, unsigned n) override;
  // One value of n bytes for n = 2, 4 or 8; one byte for any other n but 0.
  void shortSwap(char const* bytes, unsigned n) override;

  char* m_Block;
  char* m_BlockEnd;
  char* m_WritePosition;
  unsigned m_EarlierBytes;

 private:
  template <class Wire, class T>
  PLINTOR_HIDDEN void PutValue(T const& value);
  template <class Wire, class T>
  PLINTOR_HIDDEN void PutElements(T const* values, unsigned count);
  template <class Wire, class T>
  PLINTOR_HIDDEN void Store(T const* values, unsigned count);
  PLINTOR_HIDDEN void LeaveBlockFor(char* block, uint64_t size);
  PLINTOR_HIDDEN unsigned CurrentBytes() const;
};

#endif
