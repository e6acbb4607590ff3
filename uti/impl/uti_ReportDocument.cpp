/*
 * Writes the frame of a report, its title, text, line breaks and rules, to a stream as HTML or as
 * text. The HTML head is written by the constructor and the closing tags by the destructor, so the
 * stream must outlive the document. A uti_ReportTable writes to the same stream and registers
 * itself here, which limits a document to one table at a time.
 */
#include "uti/uti_ReportDocument.h"

#include <cstdint>

#include "nex/nex_AssertException.h"
#include "typ/aio_StreamShortcuts.h"
#include "vessik/aio_ostream.h"

uti_ReportDocument::uti_ReportDocument(cow_String const& title, uti_ReportEnum::uti_ReportMode mode,
                                       aio_ostream& out)
    : m_Out(&out), m_Mode(mode), hasTable(false) {
  bool const html = m_Mode == uti_ReportEnum::Html;
  if (html) *m_Out << "<html><head><title>\n";
  if (!title.IsEmpty()) {
    *m_Out << title << "\n";
    m_Out->flush();
  }
  if (html) *m_Out << "</title></head><body>\n";
}

uti_ReportDocument::~uti_ReportDocument() {
  if (m_Mode == uti_ReportEnum::Html) *m_Out << "</body></html>\n";
}

uti_ReportDocument& uti_ReportDocument::operator<<(cow_String const& text) {
  *m_Out << text;
  return *this;
}

uti_ReportDocument& uti_ReportDocument::Endl() {
  if (m_Mode == uti_ReportEnum::Html) *m_Out << "<br>";
  *m_Out << "\n";
  return *this;
}

uti_ReportDocument& uti_ReportDocument::HorLine(int percent, cow_String const& label) {
  *m_Out << "\n";
  if (m_Mode == uti_ReportEnum::Html) {
    *m_Out << "<hr width=" << percent << "%>";
  } else {
    *m_Out << label;
    // The full line is 79 characters, and the label counts towards the length: 50 percent gives
    // 39, so a label of 10 is followed by 29 dashes. A label that is longer gets none.
    int64_t const length = static_cast<int64_t>(percent) * 79 / 100;
    static constexpr char kDashes[] = "----------------------------------------------------------------";
    constexpr int64_t kRun = sizeof(kDashes) - 1;
    for (int64_t n = label.Length(); n < length; n += kRun)
      m_Out->write(kDashes, static_cast<int32_t>(length - n < kRun ? length - n : kRun));
  }
  *m_Out << "\n";
  return *this;
}

void uti_ReportDocument::AttachTable() {
  // Two tables at once would mix their cells in one stream.
  if (hasTable) nex_AssertException(cow_String("!hasTable")).Throw(__FILE__, __LINE__);
  hasTable = true;
}

void uti_ReportDocument::DetachTable() { hasTable = false; }

uti_ReportDocument& endl(uti_ReportDocument& document) { return document.Endl(); }
