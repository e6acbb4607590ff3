#ifndef UTL_UTL_COMMANDLINE_H
#define UTL_UTL_COMMANDLINE_H

#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "thr/thr_GlobalSingleton.h"
#include "typ/plintor_api.h"

class utl_CommandLine;
extern template class thr_GlobalSingletonBase<utl_CommandLine>;
extern template class thr_GlobalSingleton<utl_CommandLine>;

// Fills the store at start-up (utl/utl_CommandLineSetup.h).
PLINTOR_API void utl_CommandLineSetup(int argc, char const* const* argv);

// The process-wide store of the command line: every argument in order (the
// program name first) and a map from option names (an argument without its
// leading dash) to their values (empty for an option given without one).
//
// Every reading member holds the singleton's mutex for its lookup and lets it
// go before it returns or throws, so any thread may query at any time. Since
// string and container counts are plain integers, what a member returns, and
// a copy of the store, share nothing with the store: each is its holder's. The
// store is filled once, by utl_CommandLineSetup at start-up, before other
// threads read it; filling takes no lock. thr_GlobalSingletonBase's Finalize
// destroys the store; the next query finds a fresh, empty one.
class PLINTOR_API utl_CommandLine : public thr_GlobalSingleton<utl_CommandLine> {
 public:
  // Copies the options and the arguments of o into strings of its own,
  // holding the store's mutex meanwhile when o is the published store.
  utl_CommandLine(utl_CommandLine const& o);
  ~utl_CommandLine();
  utl_CommandLine& operator=(utl_CommandLine const&) = delete;

  bool IsMember(cow_String const& name) const;
  // The number of arguments, the program name included.
  int Size() const;
  // The argument at index (0 is the program name); an index outside 0 to
  // Size() - 1 ends the process.
  cow_String ConstGet(int index) const;
  // The option's value; a missing option raises
  // utl_MissingCmdLineArgException.
  cow_String ConstGetValue(cow_String const& name) const;
  cow_String ConstGetValue(cow_String const& name, cow_String const& defaultValue) const;
  // A value of decimal digits only (empty reads 0). Any other character, or
  // a value beyond INT_MAX, raises utl_CmdLineArgFormatException with the
  // type name "integer"; a missing option raises
  // utl_MissingCmdLineArgException in the form without a default.
  int ConstGetValueAsInt(cow_String const& name) const;
  int ConstGetValueAsInt(cow_String const& name, int defaultValue) const;
  // As ConstGetValueAsInt, bounded by UINT_MAX.
  unsigned int ConstGetValueAsSizeT(cow_String const& name) const;
  unsigned int ConstGetValueAsSizeT(cow_String const& name, unsigned int defaultValue) const;
  // The value split at commas into key=value pieces (a piece without '='
  // is a key with an empty value; a later key replaces an earlier one).
  cow_Map<cow_String, cow_String> ConstGetValueAsDictionary(cow_String const& name) const;

 private:
  friend class thr_GlobalSingleton<utl_CommandLine>;
  friend class thr_GlobalSingletonBase<utl_CommandLine>;
  friend void utl_CommandLineSetup(int argc, char const* const* argv);
  // Reaches the filling members from the tests.
  friend struct utl_CommandLineFiller;

  utl_CommandLine();

  // Holds the singleton's mutex for one scope while the store is the
  // published one; a copy is its holder's alone and takes no lock (the
  // mutex may be gone with the singleton).
  class Held {
   public:
    explicit Held(utl_CommandLine const& store);
    ~Held();
    Held(Held const&) = delete;
    Held& operator=(Held const&) = delete;

   private:
    bool m_Locked;
  };

  // Appends argv[0] and then the other arguments, reading options from
  // them, then applies the "error" option. Adds to what the store holds.
  void SetArgs(int argc, char const* const* argv);
  // Replaces the arguments by the list and reads options from every
  // element, the first one included; then applies the "error" option.
  void SetArgsList(cow_List<cow_String> args);

  // The option rule: a dash starts an option, which takes the next argument
  // as its value unless that starts an option itself.
  void ReadOptions(cow_List<cow_String> const& args, int first);
  // Sets the facilities' debug levels from the "error" dictionary.
  void ApplyErrorOption();
  // True, with its value, when the option is in the store; reads under the
  // mutex.
  bool FindValue(cow_String const& name, cow_String& value) const;
  // The value as a number no larger than limit, raising the getters'
  // format exception otherwise.
  static size_t Number(cow_String const& name, cow_String const& value, size_t limit);

  cow_Map<cow_String, cow_String> m_Options;
  cow_List<cow_String> m_Args;
};

#endif
