#ifndef UTI_UTI_REPORTENUM_H
#define UTI_UTI_REPORTENUM_H

#include <cstdint>

// Output modes of report documents and tables. Any other value writes plain
// text.
struct uti_ReportEnum {
  enum uti_ReportMode : int32_t {
    PlainText = 0,
    Html = 1,
    CommaSeparated = 2  // a document writes plain text; a table separates cells by ", "
  };
};

#endif
