#ifndef UTI_UTI_REPORTTABLE_H
#define UTI_UTI_REPORTTABLE_H

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "uti/uti_ReportDocument.h"
#include "uti/uti_ReportEnum.h"

class aio_ostream;

// A table written cell by cell into a uti_ReportDocument, in the document's
// mode: fixed-width columns in plain text, cells separated by ", ", or HTML
// mark-up (text is not escaped). Columns are declared by signed widths
// (negative: left-aligned); header cells may span columns; long rows wrap
// onto continuation lines that start with indent cells. Values strictly
// inside the zero threshold are written as 0.0, and per value column the
// largest and smallest value are kept with the label cells of their row.
//
//   uti_ReportTable t(doc, "caption", "  ");
//   t.Column("Name", -8).Column("Value", 10).Endl().HeadLine(false, '-').Endl();
//   t.Out("alpha").Out(3.5).Endl();
//
// Cells, rules and line ends on a closed table raise nex_AssertException
// "isActive" and write nothing. The document holds the table from
// construction to destruction; the destructor finishes it.
class PLINTOR_API uti_ReportTable {
 public:
  // Attaches to the document (a second table raises "!hasTable"), opens the
  // table with the caption, takes the margin and a divider of one blank.
  uti_ReportTable(uti_ReportDocument& document, cow_String const& caption, cow_String const& margin);
  ~uti_ReportTable();
  uti_ReportTable(uti_ReportTable const&) = delete;
  uti_ReportTable& operator=(uti_ReportTable const&) = delete;

  // Finishes the table and opens a new one, dropping every setting too.
  uti_ReportTable& Reset(cow_String const& caption);
  // Finishes the table and opens a new one with the same settings.
  uti_ReportTable& Reuse(cow_String const& caption);
  // Ends a started line, closes the table and writes the footer line (when
  // not empty). Nothing on a closed table.
  uti_ReportTable& Finish(cow_String const& footer);

  uti_ReportTable& Margin(cow_String const& margin);
  uti_ReportTable& Divider(cow_String const& divider);
  // Declares the next column's width, negative for left alignment; the last
  // one declared serves every further column.
  uti_ReportTable& Format(int width);
  // Format(width, or the head's length for 0), then Head(head, 1).
  uti_ReportTable& Column(cow_String const& head, int width);
  // Wrapping after that many cells, or once the line is that wide (0 or
  // less: never); continuation lines start with indent empty cells.
  uti_ReportTable& MaxColumn(int columns, int indent);
  uti_ReportTable& MaxWidth(int width, int indent);
  // Values strictly between -threshold and threshold are written as zero.
  uti_ReportTable& Zero(float threshold);
  // Significant digits of numbers; below 1: the type's default (15, 6).
  uti_ReportTable& Precision(int digits);
  // The first labelColumns cells of a row are its labels; the next
  // valueColumns cells get extrema records, appended to those held.
  uti_ReportTable& CalcExtrema(int labelColumns, int valueColumns);

  // A header cell across span columns, centred.
  uti_ReportTable& Head(cow_String const& text, int span);
  uti_ReportTable& Head(cow_List<cow_String> const& texts);
  // Rules under the cells of the last header line, one per cell or merged.
  uti_ReportTable& HeadLine(bool merged, char ch);
  // A rule cell (plain text only): n > 0 as wide as n columns, 0 the
  // current column's width, n < 0 exactly -n characters.
  uti_ReportTable& Line(int n, char ch);

  // A data cell; span 0 takes the column's alignment.
  uti_ReportTable& Out(cow_String const& text, int span = 0);
  uti_ReportTable& Out(double value);
  uti_ReportTable& Out(float value);
  uti_ReportTable& Out(int value);
  uti_ReportTable& Out(cow_List<cow_String> const& texts);
  uti_ReportTable& Out(cow_List<double> const& values);
  uti_ReportTable& Out(cow_List<float> const& values);
  uti_ReportTable& Out(cow_List<int> const& values);
  // n >= 1: n empty cells; n < 0: up to -n cells in the line; 0: up to the
  // indent.
  uti_ReportTable& Skip(int n);
  // The extremum row of a value column: its label cells, column empty
  // cells and the value. A column without a record raises nex_AssertException.
  uti_ReportTable& OutMax(int column);
  uti_ReportTable& OutMin(int column);
  // Ends the line and the row.
  uti_ReportTable& Endl();
  uti_ReportTable& operator<<(uti_ReportTable& (*manipulator)(uti_ReportTable&)) { return manipulator(*this); }

  // The text between two "'".
  static cow_String Squote(cow_String const& text);

 private:
  // Largest and smallest value of a value column, with the labels of their
  // rows.
  struct Extrema {
    Extrema();
    explicit Extrema(int labelColumns);
    Extrema(Extrema const& o) = default;
    Extrema& operator=(Extrema const& o) = default;
    ~Extrema() = default;

    float m_Max;
    float m_Min;
    cow_List<cow_String> m_MaxLabels;
    cow_List<cow_String> m_MinLabels;
  };

  PLINTOR_HIDDEN void ResetPersonal();
  PLINTOR_HIDDEN void ResetSettings();
  PLINTOR_HIDDEN void Open(cow_String const& caption);
  PLINTOR_HIDDEN void CheckActive(int line) const;
  PLINTOR_HIDDEN int ColumnFormat(int column) const;
  PLINTOR_HIDDEN int CellWidth(int span);
  PLINTOR_HIDDEN void CellStart();
  PLINTOR_HIDDEN void WriteCell(cow_String const& text, int span);
  PLINTOR_HIDDEN void LineEnd(bool rowEnd, int line);
  // Number cells: Feed records x in the extrema records of the cell, NumberText
  // is the text of x, OutNumber writes the cell.
  PLINTOR_HIDDEN void Feed(float x);
  PLINTOR_HIDDEN static cow_String NumberText(double x, int digits);
  PLINTOR_HIDDEN uti_ReportTable& OutNumber(double x, bool isFloat, bool feed);
  PLINTOR_HIDDEN uti_ReportTable& OutExtremum(int column, bool max);

  uti_ReportDocument* m_Document;
  aio_ostream* m_Out;
  uti_ReportEnum::uti_ReportMode m_Mode;
  int m_MarginLength;
  int m_DividerLength;
  int m_MaxColumns;
  int m_MaxWidth;
  int m_Indent;
  int m_Precision;
  int m_FormatCount;
  int m_LastFormat;
  float m_Zero;
  cow_String m_Margin;
  cow_String m_Divider;
  cow_List<int> m_Formats;
  cow_List<int> m_HeadSpans;
  int m_Lines;
  int m_Column;
  int m_RowCell;
  int m_LineWidth;
  int m_LabelColumns;
  int m_ValueColumns;
  bool m_HasBody;
  bool isActive;
  cow_String m_Caption;
  cow_List<Extrema> m_Extrema;
  cow_List<cow_String> m_RowLabels;
};

// Streams a row end into a table: table << endl.
PLINTOR_API uti_ReportTable& endl(uti_ReportTable& table);

#endif
