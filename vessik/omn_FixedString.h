#ifndef VESSIK_OMN_FIXEDSTRING_H
#define VESSIK_OMN_FIXEDSTRING_H

// A text fixed for the life of the program: it refers to a character
// string that outlives it (a literal), and copies share that text.
class omn_FixedString {
 public:
  constexpr explicit omn_FixedString(char const* text) noexcept : m_Text(text ? text : "") {}
  constexpr char const* c_str() const noexcept { return m_Text; }

 private:
  char const* m_Text;
};

#endif
