/*
 * Prints a table cell by cell, straight to the stream of its document, as plain text, comma
 * separated text or HTML. Formats, margin and divider are set first; Head and Out then start each
 * cell with CellStart and finish it in WriteCell, and Endl ends the row. m_Column counts along the
 * printed line, while m_RowCell counts along the whole row, which may wrap over several lines.
 * Floating values also pass through Feed, which keeps the extrema for OutMax and OutMin. The
 * document must outlive the table.
 */
#include "uti/uti_ReportTable.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "cow/cow_ListIter.h"
#include "nex/nex_AssertException.h"
#include "typ/aio_StreamShortcuts.h"
#include "uti/impl/uti_NumberText.h"
#include "vessik/aio_ostream.h"

// The extrema records are used here only.
COW_LIST_INSTANCE(template, , uti_ReportTable::Extrema)

namespace {

// Widths are summed in 64 bits and brought back here, so that huge spans or dividers saturate
// instead of overflowing.
int Clamped(int64_t n) {
  if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(n);
}

// The smallest int has no positive counterpart, so negating it would overflow; it gives the
// largest int instead.
int Magnitude(int n) { return n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : (n < 0 ? -n : n); }

}  // namespace

// The limits start out reversed, so that the first ordinary number fed becomes both maximum and
// minimum.
uti_ReportTable::Extrema::Extrema()
    : m_Max(-std::numeric_limits<float>::max()), m_Min(std::numeric_limits<float>::max()), m_MaxLabels(), m_MinLabels() {}

uti_ReportTable::Extrema::Extrema(int labelColumns)
    : m_Max(-std::numeric_limits<float>::max()),
      m_Min(std::numeric_limits<float>::max()),
      m_MaxLabels(cow_ListWithHint, labelColumns),
      m_MinLabels(cow_ListWithHint, labelColumns) {}

uti_ReportTable::uti_ReportTable(uti_ReportDocument& document, cow_String const& caption, cow_String const& margin)
    : m_Document(&document),
      m_Out(document.m_Out),
      m_Mode(document.m_Mode),
      m_MarginLength(0),
      m_DividerLength(0),
      m_MaxColumns(0),
      m_MaxWidth(0),
      m_Indent(0),
      m_Precision(0),
      m_FormatCount(0),
      m_LastFormat(0),
      m_Zero(0),
      m_Lines(0),
      m_Column(0),
      m_RowCell(0),
      m_LineWidth(0),
      m_LabelColumns(0),
      m_ValueColumns(0),
      m_HasBody(false),
      isActive(false) {
  // Attaching comes first, so that a second table on the document is refused before it prints
  // anything.
  document.AttachTable();
  Open(caption);
  Margin(margin);
  Divider(cow_String(" "));
}

uti_ReportTable::~uti_ReportTable() {
  // Completes an open line and closes the table before the document is released for the next one.
  Finish(cow_String());
  m_Document->DetachTable();
}

// Clears what belongs to one table's contents. The extrema records go too, so CalcExtrema has to
// be called again after Reuse as well as after Reset.
void uti_ReportTable::ResetPersonal() {
  m_Lines = 0;
  m_Column = 0;
  m_RowCell = 0;
  m_LineWidth = 0;
  m_LabelColumns = 0;
  m_ValueColumns = 0;
  m_HasBody = false;
  isActive = false;
  m_Caption = cow_String();
  m_Extrema.Resize(0);
  m_RowLabels.Resize(0);
}

// Clears the layout, which Reuse keeps and Reset drops.
void uti_ReportTable::ResetSettings() {
  m_Zero = 0;
  m_Margin = cow_String();
  m_MarginLength = 0;
  m_Divider = cow_String();
  m_DividerLength = 0;
  m_MaxColumns = 0;
  m_MaxWidth = 0;
  m_Indent = 0;
  m_Precision = 0;
  m_Formats.Resize(0);
  m_FormatCount = 0;
  m_LastFormat = 0;
  m_HeadSpans.Resize(0);
}

void uti_ReportTable::Open(cow_String const& caption) {
  bool const html = m_Mode == uti_ReportEnum::Html;
  if (html) *m_Out << "<table border>\n";
  isActive = true;
  m_Caption = caption;
  if (caption.IsEmpty()) return;
  if (html) *m_Out << "<caption><strong>";
  *m_Out << caption;
  if (html) *m_Out << "</strong>";
  *m_Out << "\n";
}

uti_ReportTable& uti_ReportTable::Reset(cow_String const& caption) {
  Finish(cow_String());
  ResetPersonal();
  ResetSettings();
  Open(caption);
  return *this;
}

uti_ReportTable& uti_ReportTable::Reuse(cow_String const& caption) {
  Finish(cow_String());
  ResetPersonal();
  Open(caption);
  return *this;
}

uti_ReportTable& uti_ReportTable::Finish(cow_String const& footer) {
  if (!isActive) return *this;
  // An unfinished line must be ended while isActive is still true, since LineEnd asserts it.
  if (m_Column > 0) Endl();
  if (m_Mode == uti_ReportEnum::Html) *m_Out << "</table>\n";
  isActive = false;
  if (!footer.IsEmpty()) *m_Out << m_Margin << footer << "\n";
  return *this;
}

uti_ReportTable& uti_ReportTable::Margin(cow_String const& margin) {
  m_Margin = margin;
  m_MarginLength = margin.Length();
  return *this;
}

uti_ReportTable& uti_ReportTable::Divider(cow_String const& divider) {
  m_Divider = divider;
  m_DividerLength = divider.Length();
  return *this;
}

// Widths are given to the columns in the order of the calls. A negative width aligns body cells to
// the left: -12 is a field of 12 with the text at its left edge.
uti_ReportTable& uti_ReportTable::Format(int width) {
  m_Formats.Append(width);
  ++m_FormatCount;
  m_LastFormat = width;
  return *this;
}

uti_ReportTable& uti_ReportTable::Column(cow_String const& head, int width) {
  // The format goes in before the head is written, because Head takes the cell's width from it.
  // With width 0 the head "Name" makes a column of 4.
  Format(width == 0 ? head.Length() : width);
  return Head(head, 1);
}

// MaxColumn and MaxWidth share one indent, so the later call sets it for both limits.
uti_ReportTable& uti_ReportTable::MaxColumn(int columns, int indent) {
  m_MaxColumns = columns;
  m_Indent = indent;
  return *this;
}

uti_ReportTable& uti_ReportTable::MaxWidth(int width, int indent) {
  m_MaxWidth = width;
  m_Indent = indent;
  return *this;
}

// Numbers strictly between -threshold and threshold are printed as 0.0 and also fed to the extrema
// as 0. A threshold of 0 turns this off.
uti_ReportTable& uti_ReportTable::Zero(float threshold) {
  m_Zero = threshold;
  return *this;
}

uti_ReportTable& uti_ReportTable::Precision(int digits) {
  // 0 stands for the default, which OutNumber picks by type.
  m_Precision = digits < 1 ? 0 : digits;
  return *this;
}

// The first labelColumns cells of a row name it, and the next valueColumns cells each have a
// record of their own.
uti_ReportTable& uti_ReportTable::CalcExtrema(int labelColumns, int valueColumns) {
  m_LabelColumns = labelColumns;
  m_ValueColumns = valueColumns;
  for (int i = 0; i < valueColumns; ++i) m_Extrema.Append(Extrema(labelColumns));
  return *this;
}

// Takes the caller's line number, so that the assertion points at the method that was called.
void uti_ReportTable::CheckActive(int line) const {
  if (!isActive) nex_AssertException(cow_String("isActive")).Throw(__FILE__, line);
}

// Columns past the last format repeat it, so one Format call is enough for a table of equal
// columns.
int uti_ReportTable::ColumnFormat(int column) const {
  return column >= 0 && column < m_FormatCount ? m_Formats.ConstGet(column) : m_LastFormat;
}

// A span below 1 returns the format with its sign, which lets WriteCell align to the left; larger
// spans give a width that is not negative. A wide cell also covers the dividers inside it: widths
// 8 and 10 with a divider of 1 give 19.
int uti_ReportTable::CellWidth(int span) {
  int const format = ColumnFormat(m_Column);
  if (span < 1) return format;
  if (span == 1) return Magnitude(format);
  int64_t width = static_cast<int64_t>(span - 1) * m_DividerLength;
  for (int i = 0; i < span; ++i) {
    // Moves on to the last column covered; the caller's own increment then steps past the cell.
    if (i > 0) ++m_Column;
    width += Magnitude(ColumnFormat(m_Column));
  }
  return Clamped(width);
}

// Writes what stands before a cell: the margin or row tag at the start of a line, otherwise the
// separator. In HTML the caller then opens the cell tag, and WriteCell adds the attributes and
// closes the bracket.
void uti_ReportTable::CellStart() {
  if (m_Column == 0) {
    if (m_Mode == uti_ReportEnum::Html) {
      *m_Out << "<tr>";
    } else {
      *m_Out << m_Margin;
    }
    m_LineWidth = m_MarginLength;
    return;
  }
  if (m_Mode == uti_ReportEnum::CommaSeparated) {
    *m_Out << ", ";
  } else if (m_Mode != uti_ReportEnum::Html) {
    *m_Out << m_Divider;
  }
  m_LineWidth = Clamped(static_cast<int64_t>(m_LineWidth) + m_DividerLength);
}

void uti_ReportTable::WriteCell(cow_String const& text, int span) {
  bool const html = m_Mode == uti_ReportEnum::Html;
  int const w = CellWidth(span);
  int const length = text.Length();
  int pad = 0;
  if (span > 0) {
    // Half of the spare room goes behind the text as blanks and the field supplies the rest in
    // front. For width 10 and a text of 4, pad is 3, so 7 characters are written into a field of
    // 10.
    if (length < w) pad = (w - length) / 2;
    if (html) {
      *m_Out << " align=center";
      if (span > 1) *m_Out << " colspan=" << span;
    }
  }
  bool const left = w < 0;
  int const n = left ? Magnitude(w) : w;
  if (left) {
    m_Out->setf(aio_ios::left);
    if (html) *m_Out << " align=left";
  }
  if (html) *m_Out << ">";
  if (n > 0) aio_setwidth(*m_Out, n);
  if (pad >= 1) {
    // One item, so that the field centres text and blanks together.
    std::string padded(text.c_str(), static_cast<size_t>(length));
    padded.append(static_cast<size_t>(pad), ' ');
    m_Out->write(padded.data(), static_cast<int32_t>(padded.size()));
  } else if (span >= 1 && length > n) {
    // Only cells with a span are cut to their width. Body cells with span 0, numbers among them,
    // are written in full even if they break the alignment.
    m_Out->write(text.c_str(), n);
  } else {
    m_Out->write(text.c_str(), length);
  }
  // The flag belongs to the shared stream, so it must not stay set for the next cell.
  if (left) m_Out->unsetf(aio_ios::left);
  ++m_Column;
  ++m_RowCell;
  m_LineWidth = Clamped(static_cast<int64_t>(m_LineWidth) + (length > n ? length : n));
}

uti_ReportTable& uti_ReportTable::Head(cow_String const& text, int span) {
  CheckActive(__LINE__);
  if (m_Column == 0) m_HeadSpans.Resize(0);  // a new header line
  m_HeadSpans.Append(span);
  CellStart();
  if (m_Mode == uti_ReportEnum::Html) *m_Out << "<th";
  WriteCell(text, span);
  return *this;
}

uti_ReportTable& uti_ReportTable::Head(cow_List<cow_String> const& texts) {
  for (int i = 0; i < texts.Length(); ++i) Head(texts.ConstGet(i), 1);
  return *this;
}

// Draws a rule under the last header line from the spans that Head recorded. Spans 1, 2 and 1 give
// three rules separated by dividers, or, when merged, a single one across four columns.
uti_ReportTable& uti_ReportTable::HeadLine(bool merged, char ch) {
  cow_List<int> const spans(m_HeadSpans);
  if (!merged) {
    for (int i = 0; i < spans.Length(); ++i) Line(spans.ConstGet(i), ch);
    return *this;
  }
  int64_t sum = 0;
  for (int i = 0; i < spans.Length(); ++i) sum += spans.ConstGet(i);
  if (sum >= 1) Line(Clamped(sum), ch);
  return *this;
}

uti_ReportTable& uti_ReportTable::Line(int n, char ch) {
  CheckActive(__LINE__);
  // HTML and comma separated output have no rules, so nothing is counted either.
  if (m_Mode == uti_ReportEnum::Html || m_Mode == uti_ReportEnum::CommaSeparated) return *this;
  CellStart();
  int count = 0;
  // A positive n is a number of columns, 0 takes the format of the current column, and a negative
  // n is a length in characters: -20 draws 20.
  if (n > 0) {
    count = CellWidth(n);
  } else if (n == 0) {
    count = ColumnFormat(m_Column);
  } else {
    count = Magnitude(n);
  }
  if (count > 0) {
    std::string const rule(static_cast<size_t>(count), ch);
    m_Out->write(rule.data(), count);
  }
  ++m_Column;
  ++m_RowCell;
  if (count > 0) m_LineWidth = Clamped(static_cast<int64_t>(m_LineWidth) + count);
  return *this;
}

uti_ReportTable& uti_ReportTable::Out(cow_String const& text, int span) {
  CheckActive(__LINE__);
  bool const html = m_Mode == uti_ReportEnum::Html;
  if (!m_HasBody) {
    if (html) *m_Out << "<tbody align=right>\n";
    m_HasBody = true;
  }
  if (m_LabelColumns > 0) {
    // The labels are collected anew for each row, and Feed copies them when a value sets a record.
    if (m_RowCell == 0) m_RowLabels.Resize(0);
    if (m_RowCell < m_LabelColumns) m_RowLabels.Append(text);
  }
  // The limits are tested before the cell is written, so a line may run past m_MaxWidth by its
  // last cell. The row goes on in the next line behind m_Indent empty cells.
  if ((m_MaxColumns > 0 && m_Column >= m_MaxColumns) || (m_MaxWidth > 0 && m_LineWidth >= m_MaxWidth)) {
    LineEnd(false, __LINE__);
    for (int i = 0; i < m_Indent; ++i) {
      CellStart();
      if (html) *m_Out << "<td";
      WriteCell(cow_String(), 0);
    }
  }
  CellStart();
  if (html) *m_Out << "<td";
  WriteCell(text, span);
  return *this;
}

void uti_ReportTable::Feed(float x) {
  // With 2 label and 3 value columns, cells 2 to 4 belong to records 0 to 2; other cells are
  // ignored.
  int64_t const i = m_RowCell;
  if (i < m_LabelColumns || i >= static_cast<int64_t>(m_LabelColumns) + m_ValueColumns) return;
  int const record = static_cast<int>(i - m_LabelColumns);
  if (record >= m_Extrema.Length()) return;
  Extrema& e = m_Extrema.Get(record);
  // Both comparisons are strict, so among equal values the first row keeps the record, and a NaN
  // changes neither.
  if (x > e.m_Max) {
    e.m_Max = x;
    e.m_MaxLabels = m_RowLabels;
  }
  if (x < e.m_Min) {
    e.m_Min = x;
    e.m_MinLabels = m_RowLabels;
  }
}

cow_String uti_ReportTable::NumberText(double x, int digits) {
  // Catches negative zero too, which would otherwise show a minus sign.
  if (x == 0) return cow_String("0.0");  // either zero
  std::string text;
  uti_NumberText::AppendGeneral(text, x, digits, false);
  // An integral text shows that it is a floating value. Exponents have two
  // digits at least and never a leading zero beyond that, so they need no
  // mending here.
  if (std::isfinite(x) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return cow_String(text.data(), static_cast<int32_t>(text.size()));
}

uti_ReportTable& uti_ReportTable::OutNumber(double x, bool isFloat, bool feed) {
  if (m_Zero > 0 && -m_Zero < x && x < m_Zero) x = 0;
  // Has to come before Out, which moves m_RowCell on to the next cell.
  if (feed && m_ValueColumns > 0) Feed(static_cast<float>(x));
  int digits = m_Precision;
  int const most = isFloat ? 6 : 15;
  // A float shows at most 6 significant digits and a double at most 15; a larger precision is cut
  // to that.
  if (digits < 1 || digits >= most) digits = most;
  return Out(NumberText(x, digits), 0);
}

uti_ReportTable& uti_ReportTable::Out(double value) { return OutNumber(value, false, true); }

uti_ReportTable& uti_ReportTable::Out(float value) { return OutNumber(static_cast<double>(value), true, true); }

uti_ReportTable& uti_ReportTable::Out(int value) { return Out(cow_String(value), 0); }

uti_ReportTable& uti_ReportTable::Out(cow_List<cow_String> const& texts) {
  for (int i = 0; i < texts.Length(); ++i) Out(texts.ConstGet(i), 0);
  return *this;
}

uti_ReportTable& uti_ReportTable::Out(cow_List<double> const& values) {
  for (int i = 0; i < values.Length(); ++i) Out(values.ConstGet(i));
  return *this;
}

uti_ReportTable& uti_ReportTable::Out(cow_List<float> const& values) {
  for (int i = 0; i < values.Length(); ++i) Out(values.ConstGet(i));
  return *this;
}

uti_ReportTable& uti_ReportTable::Out(cow_List<int> const& values) {
  for (int i = 0; i < values.Length(); ++i) Out(values.ConstGet(i));
  return *this;
}

uti_ReportTable& uti_ReportTable::Skip(int n) {
  int64_t cells = n;
  // Below 1, the call fills up to a column instead of counting cells: Skip(-5) at column 2 writes
  // 3 empty cells, and Skip(0) goes to the indent. Nothing is written when that column is already
  // passed.
  if (n < 1) cells = static_cast<int64_t>(n < 0 ? Magnitude(n) : m_Indent) - m_Column;
  // Counted up front: a wrap on the way restarts the line count.
  for (int64_t i = 0; i < cells; ++i) Out(cow_String(), 0);
  return *this;
}

uti_ReportTable& uti_ReportTable::OutExtremum(int column, bool max) {
  if (!(column >= 0 && column < m_Extrema.Length()))
    nex_AssertException(cow_String("column >= 0 && column < m_Extrema.Length()")).Throw(__FILE__, __LINE__);
  Extrema const e = m_Extrema.ConstGet(column);
  cow_List<cow_String> const& labels = max ? e.m_MaxLabels : e.m_MinLabels;
  // The labels of the record's row come first, then one empty cell for each value column before
  // this one, so the number stands under its own column.
  for (int i = 0; i < labels.Length(); ++i) Out(labels.ConstGet(i), 0);
  for (int i = 0; i < column; ++i) Out(cow_String(), 0);
  // Written as Out(float) writes it, but not fed back into the records.
  return OutNumber(static_cast<double>(max ? e.m_Max : e.m_Min), true, false);
}

uti_ReportTable& uti_ReportTable::OutMax(int column) { return OutExtremum(column, true); }

uti_ReportTable& uti_ReportTable::OutMin(int column) { return OutExtremum(column, false); }

void uti_ReportTable::LineEnd(bool rowEnd, int line) {
  CheckActive(line);
  if (m_Mode == uti_ReportEnum::Html) *m_Out << "</tr>";
  *m_Out << "\n";
  ++m_Lines;
  m_Column = 0;
  m_LineWidth = 0;
  // A wrap passes false, so the row's cell count runs on and the labels are not collected again in
  // the middle of a row.
  if (rowEnd) m_RowCell = 0;
}

uti_ReportTable& uti_ReportTable::Endl() {
  LineEnd(true, __LINE__);
  return *this;
}

cow_String uti_ReportTable::Squote(cow_String const& text) { return cow_String("'") + text + "'"; }

uti_ReportTable& endl(uti_ReportTable& table) { return table.Endl(); }
