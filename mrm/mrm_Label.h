#ifndef MRM_MRM_LABEL_H
#define MRM_MRM_LABEL_H

#include <cstdint>

#include "typ/plintor_api.h"
#include "vessik/aio_ostream.h"

// The 16-byte name of a phase or a pool: a type key that selects the
// printer, a short field, then three int fields, all free for the label
// kind's use. Labels are plain values, compared and ordered word by word.
class PLINTOR_API mrm_Label {
 public:
  mrm_Label() : m_TypeKey(0), m_ShortField(0), m_Field{0, 0, 0} {}
  mrm_Label(mrm_Label const&) = default;
  mrm_Label& operator=(mrm_Label const&) = default;

  short ConstGetTypeKey() const { return m_TypeKey; }
  short ConstGetUShortField() const { return m_ShortField; }
  // i from 0 to 2.
  int ConstGetUField(int const& i) const { return m_Field[i]; }
  // Word i of the four (i from 0 to 3): the first holds the type key in its
  // low half and the short field in its high half, the others the fields.
  int32_t ConstGetWord(int const& i) const {
    if (i == 0) return int32_t(uint32_t(uint16_t(m_TypeKey)) | uint32_t(uint16_t(m_ShortField)) << 16);
    return m_Field[i - 1];
  }

  // type/short/field 0/field 1/field 2, each in decimal.
  void GenericPrint(aio_ostream& os) const;
  void GenericRead(char const*) {}
  // The label from its four words, and back.
  void ReadFrom(int const* words);
  void WriteTo(int* words) const;

  bool operator==(mrm_Label const& other) const;
  bool operator!=(mrm_Label const& other) const { return !(*this == other); }

 protected:
  // All fields zero but the type key.
  explicit mrm_Label(short const& typeKey) : m_TypeKey(typeKey), m_ShortField(0), m_Field{0, 0, 0} {}
  int& UField(int const& i) { return m_Field[i]; }
  short& UShortField() { return m_ShortField; }

 private:
  int16_t m_TypeKey;
  int16_t m_ShortField;
  int32_t m_Field[3];
};

static_assert(sizeof(mrm_Label) == 16, "a label is four 32-bit words");

// How the labels of one type key print.
typedef void (*mrm_LabelPrinter)(aio_ostream&, mrm_Label const&);

// Through the printer registered for the label's type key; without one,
// "[?noLabelPrinterLoaded:" and the generic form, then "]".
PLINTOR_API aio_ostream& operator<<(aio_ostream& os, mrm_Label const& label);

#endif
