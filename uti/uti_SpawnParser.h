#ifndef UTI_UTI_SPAWNPARSER_H
#define UTI_UTI_SPAWNPARSER_H

#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "uti/uti_Redirection.h"
#include "uti/uti_Spawn.h"
#include "utl/utl_FilePath.h"

// A spawn request from one command text. Words split at blanks and tabs;
// double quotes group, with \" and \\ the only escapes inside them. An
// unquoted word that begins with a redirection symbol redirects, wherever it
// stands: its symbol is the longest of the seven it begins with, its target
// the rest of the word, else the next word. The first other word is the
// program, the rest are its arguments. $, |, ; and wildcards are plain
// characters. The directory stays empty.
class PLINTOR_API uti_Spawn::Parser : public mem_AllocationOperators {
 public:
  // Raises nex_TextException for a command without program, an open quote,
  // a zero byte, a symbol without target (no word, an empty one or another
  // redirection) or a target that names no file, and what Redirect raises.
  // The environment is the map given, empty when none is: the child then
  // gets the caller's environment.
  explicit Parser(cow_String command);
  Parser(cow_String command, cow_Map<cow_String, cow_String> const& environment);
  Parser(Parser const&) = delete;
  Parser& operator=(Parser const&) = delete;
  ~Parser();

  cow_String m_Command;
  utl_FilePath m_Directory;
  cow_List<cow_String> m_Arguments;
  cow_Map<cow_String, cow_String> m_Environment;
  uti_Redirection m_Redirection;
};

#endif
