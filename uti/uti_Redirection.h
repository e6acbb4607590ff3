#ifndef UTI_UTI_REDIRECTION_H
#define UTI_UTI_REDIRECTION_H

#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/omn_FixedString.h"

class utl_FilePath;

// Where a child's standard input, output and error go: each left alone,
// taken from a descriptor, or sent to a named file (output and error cut or
// appended). Descriptors above 2 stored here are owned and closed here.
class PLINTOR_API uti_Redirection : public mem_AllocationOperators {
 public:
  // A target: a descriptor (-1 = none) or the absolute path of a file.
  class PLINTOR_API Handle : public mem_AllocationOperators {
   public:
    Handle();
    Handle(int descriptor);
    // A name is made absolute against the current directory now; the bare
    // name "nul", in any case, is the null device.
    Handle(cow_String const& name);
    Handle(char const* name);
    Handle(omn_FixedString const& name);
    Handle(utl_FilePath const& path);

    int m_Descriptor;
    cow_String m_Path;
  };

  // One stream's target; undefined while the stream is not redirected.
  class PLINTOR_API Redirector : public mem_AllocationOperators {
   public:
    Redirector();
    bool isUndefined() const;

    Handle m_Handle;
    bool m_Append;
  };

  // What a symbol redirects: its stream, whether it appends, and whether
  // standard error follows standard output.
  struct SymbolInfo {
    int m_Stream;
    bool m_Append;
    bool m_Both;
  };

  // The calling thread's table of the seven symbols.
  class SymbolTable : public thr_ThreadSingleton<SymbolTable>, public mem_AllocationOperators {
   public:
    cow_Map<cow_String, SymbolInfo> const& Map() const { return m_Map; }

   private:
    friend class thr_ThreadSingleton<SymbolTable>;
    friend class thr_ThreadSingletonBase<SymbolTable>;
    SymbolTable();
    ~SymbolTable();

    cow_Map<cow_String, SymbolInfo> m_Map;
  };

  uti_Redirection();
  // The text is kept uninterpreted: all three streams stay undefined.
  explicit uti_Redirection(cow_String const& text);
  uti_Redirection(cow_String const& symbol, Handle const& target);
  uti_Redirection(cow_String const& symbol1, Handle const& target1, cow_String const& symbol2, Handle const& target2);
  uti_Redirection(cow_String const& symbol1, Handle const& target1, cow_String const& symbol2, Handle const& target2,
                  cow_String const& symbol3, Handle const& target3);
  // Symbols and file names alternately, at most three pairs.
  explicit uti_Redirection(cow_List<cow_String> const& words);
  uti_Redirection(uti_Redirection const&) = delete;
  uti_Redirection& operator=(uti_Redirection const&) = delete;
  ~uti_Redirection();

  void Redirect(cow_String const& symbol, Handle const& target);
  static bool IsSymbol(cow_String const& text);
  // Sends every stream still undefined to the null device.
  void Nullify();
  static omn_FixedString NullDevice();

  // Opens every target given by path only; the streams opened before a
  // failure keep their descriptors.
  void OpenTargets();
  // A pipe for the child's output or input: the child's end becomes its
  // stream, and the parent's end (close-on-exec) is returned.
  int PipeStdout();
  int PipeStdin();

  // The redirector of stream 0, 1 or 2.
  Redirector const& GetRedirector(int stream) const { return m_Redirectors[stream]; }

 private:
  // spawn closes the descriptors it hands to the child and resets them.
  friend class uti_Spawn;
  // Closes each stored descriptor above 2 once, though several streams may
  // name it; with reset, every descriptor above 0 becomes -1.
  void closeDescriptors(bool reset);
  void setRedirector(int stream, bool append, Handle const& target);
  int pipeFor(int stream);

  Redirector m_Redirectors[3];
};

#endif
