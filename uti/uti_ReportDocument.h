#ifndef UTI_UTI_REPORTDOCUMENT_H
#define UTI_UTI_REPORTDOCUMENT_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "uti/uti_ReportEnum.h"

class aio_ostream;
class uti_ReportTable;

// A report written to a stream the caller owns and keeps open while the
// document lives: the head at construction, text, line breaks and rules,
// and in HTML mode the tail at destruction. Text goes out as given, so in
// HTML mode callers pass mark-up and must escape untrusted text themselves.
// At most one uti_ReportTable is attached at a time.
class PLINTOR_API uti_ReportDocument {
 public:
  // Writes the head: in HTML "<html><head><title>\n", the title line (when
  // the title is not empty; the stream is then flushed) and
  // "</title></head><body>\n"; otherwise the title line alone.
  uti_ReportDocument(cow_String const& title, uti_ReportEnum::uti_ReportMode mode, aio_ostream& out);
  // In HTML writes "</body></html>\n"; the stream is neither flushed nor closed.
  ~uti_ReportDocument();
  uti_ReportDocument(uti_ReportDocument const&) = delete;
  uti_ReportDocument& operator=(uti_ReportDocument const&) = delete;

  // Writes the text unchanged.
  uti_ReportDocument& operator<<(cow_String const& text);
  uti_ReportDocument& operator<<(uti_ReportDocument& (*manipulator)(uti_ReportDocument&)) {
    return manipulator(*this);
  }
  // "<br>" in HTML, then "\n".
  uti_ReportDocument& Endl();
  // "\n", then in HTML "<hr width=<percent>%>"; otherwise the label followed
  // by dashes up to percent * 79 / 100 characters in all; then "\n".
  uti_ReportDocument& HorLine(int percent, cow_String const& label);

  // A second attached table raises nex_AssertException "!hasTable".
  void AttachTable();
  void DetachTable();

 private:
  friend class uti_ReportTable;

  aio_ostream* m_Out;
  uti_ReportEnum::uti_ReportMode m_Mode;
  bool hasTable;
};

// Streams a line end into a document: doc << text << endl.
PLINTOR_API uti_ReportDocument& endl(uti_ReportDocument& document);

#endif
