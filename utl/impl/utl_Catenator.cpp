#include "utl/utl_Catenator.h"

#include "vessik/aio_ostrstream.h"

namespace {

// The text moves to the stream once it would reach this length.
int32_t const kStringLimit = 992;
// From this length on GetString shares the text rather than copy it.
int32_t const kShareLimit = 497;

}  // namespace

utl_Catenator::utl_Catenator() : m_Text(kStringLimit, cow_String::PreSize), m_Stream(nullptr) {}

utl_Catenator::~utl_Catenator() {
  if (m_Stream) {
    m_Stream->close();
    delete m_Stream;
  }
}

utl_Catenator& utl_Catenator::Cat(char const* piece, int n) {
  if (n <= 0) return *this;
  if (!m_Stream) {
    if (m_Text.Length() + static_cast<int64_t>(n) < kStringLimit) {
      m_Text.append(piece, n);
      return *this;
    }
    m_Stream = new aio_ostrstream;
    m_Stream->write(m_Text.c_str(), m_Text.Length());
    m_Text.Clear();
  }
  m_Stream->write(piece, n);
  return *this;
}

void utl_Catenator::Erase() {
  if (m_Stream)
    m_Stream->seekp(0);
  else
    m_Text.erase(0);
}

cow_String utl_Catenator::GetString() {
  if (m_Stream) {
    int32_t length = 0;
    char* buffer = m_Stream->adoptString(&length);
    return cow_String(buffer, length, cow_String::Adopt);
  }
  if (m_Text.Length() >= kShareLimit) return m_Text;
  return cow_String(m_Text.c_str(), m_Text.Length());
}
