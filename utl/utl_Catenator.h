#ifndef UTL_UTL_CATENATOR_H
#define UTL_UTL_CATENATOR_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class aio_ostrstream;

// Builds a long text from many pieces: into a string pre-sized for 992
// characters while the text stays below that, then into an in-memory
// stream. GetString hands the text over: the stream's buffer itself, a
// shared copy of a text of 497 characters or more, or a fresh copy of a
// shorter one. After the stream's text was handed over, the next Cat starts
// a new text.
class PLINTOR_API utl_Catenator {
 public:
  utl_Catenator();
  ~utl_Catenator();
  utl_Catenator(utl_Catenator const&) = delete;
  utl_Catenator& operator=(utl_Catenator const&) = delete;

  // Appends n bytes of piece; n <= 0 appends nothing.
  utl_Catenator& Cat(char const* piece, int n);
  // Empties the text; a stream in use stays in use.
  void Erase();
  cow_String GetString();

 private:
  cow_String m_Text;
  aio_ostrstream* m_Stream;
};

#endif
