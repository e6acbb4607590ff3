/*
 * Collects where stdin, stdout and stderr of a command are to go, and opens the targets. Symbols
 * such as ">" or "2>>" are looked up in SymbolTable and lead to one of three redirectors, each of
 * which can be set only once. A target is either a descriptor, usable at once, or an absolute path
 * that stays unopened until OpenTargets. Nullify has to run before OpenTargets if the streams left
 * over are to reach the null device. The object closes the descriptors above 2 that it holds when
 * it is destroyed.
 */
#include "uti/uti_Redirection.h"

#include <cerrno>

#include "nex/nex_TextException.h"
#include "plat/plat_FileStatus.h"
#include "plat/plat_File.h"
#include "plat/plat_StreamTarget.h"
#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "nex/nex_SystemErrorException.h"
#include "typ/atr_TranslateFormat.h"
#include "vessik/omi_SystemErrorCode.h"
#include "uti/uti_IOErrorException.h"
#include "utl/utl_FilePath.h"

COW_MAP_INSTANCE(template, , cow_String, uti_Redirection::SymbolInfo)
template class thr_ThreadSingletonBase<uti_Redirection::SymbolTable>;
template class thr_ThreadSingleton<uti_Redirection::SymbolTable>;

namespace {

char const kNullDevice[] = "/dev/null";
char const* const kStreamNames[] = {"stdin", "stdout", "stderr"};

// Setting bit 0x20 folds upper case to lower, so "NUL" and "nul" both match. The tests stop at the
// first mismatch, so a shorter string is not read past its terminator.
bool IsBareNul(char const* s) {
  return (s[0] | 0x20) == 'n' && (s[1] | 0x20) == 'u' && (s[2] | 0x20) == 'l' && s[3] == 0;
}

cow_String AbsoluteTarget(char const* name) {
  return utl_FilePath(cow_String(IsBareNul(name) ? kNullDevice : name), cow_String()).AbsolutePathName();
}

}  // namespace

uti_Redirection::Handle::Handle() : m_Descriptor(-1), m_Path() {}
uti_Redirection::Handle::Handle(int descriptor) : m_Descriptor(descriptor), m_Path() {}
uti_Redirection::Handle::Handle(cow_String const& name) : m_Descriptor(-1), m_Path(AbsoluteTarget(name.c_str())) {}
uti_Redirection::Handle::Handle(char const* name) : m_Descriptor(-1), m_Path(AbsoluteTarget(name ? name : "")) {}
uti_Redirection::Handle::Handle(omn_FixedString const& name) : m_Descriptor(-1), m_Path(AbsoluteTarget(name.c_str())) {}
uti_Redirection::Handle::Handle(utl_FilePath const& path) : m_Descriptor(-1), m_Path(path.AbsolutePathName()) {}

uti_Redirection::Redirector::Redirector() : m_Handle(), m_Append(false) {}
// A redirector counts as taken once it has either a descriptor or a path.
bool uti_Redirection::Redirector::isUndefined() const { return m_Handle.m_Descriptor == -1 && m_Handle.m_Path.IsEmpty(); }

uti_Redirection::SymbolTable::SymbolTable() : m_Map() {
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize, thr_DestructLevelSymbolTable);
  // The values are the stream number, whether to append, and whether stderr follows stdout; ">>&"
  // thus appends stdout and sends stderr along with it.
  m_Map.Insert(cow_String("<"), SymbolInfo{0, false, false});
  m_Map.Insert(cow_String(">"), SymbolInfo{1, false, false});
  m_Map.Insert(cow_String("2>"), SymbolInfo{2, false, false});
  m_Map.Insert(cow_String(">>"), SymbolInfo{1, true, false});
  m_Map.Insert(cow_String("2>>"), SymbolInfo{2, true, false});
  m_Map.Insert(cow_String(">&"), SymbolInfo{1, false, true});
  m_Map.Insert(cow_String(">>&"), SymbolInfo{1, true, true});
}

uti_Redirection::SymbolTable::~SymbolTable() {}

uti_Redirection::uti_Redirection() {}
uti_Redirection::uti_Redirection(cow_String const&) {}
uti_Redirection::uti_Redirection(cow_String const& symbol, Handle const& target) { Redirect(symbol, target); }
uti_Redirection::uti_Redirection(cow_String const& symbol1, Handle const& target1, cow_String const& symbol2,
                                 Handle const& target2) {
  Redirect(symbol1, target1);
  Redirect(symbol2, target2);
}
uti_Redirection::uti_Redirection(cow_String const& symbol1, Handle const& target1, cow_String const& symbol2,
                                 Handle const& target2, cow_String const& symbol3, Handle const& target3) {
  Redirect(symbol1, target1);
  Redirect(symbol2, target2);
  Redirect(symbol3, target3);
}

// Takes up to three pairs of symbol and target, one for each stream. The target word is always a
// path: ">", "1" names a file called 1, not descriptor 1.
uti_Redirection::uti_Redirection(cow_List<cow_String> const& words) {
  int const n = words.Length();
  if (n > 6) throw nex_TextException(atr_TranslateFormat("Two many redirection arguments"));
  if (n % 2 != 0) throw nex_TextException(atr_TranslateFormat("Redirection arguments must be paired"));
  for (int k = 0; k < n; k += 2) Redirect(words[k], Handle(words[k + 1]));
}

uti_Redirection::~uti_Redirection() { closeDescriptors(false); }

void uti_Redirection::closeDescriptors(bool reset) {
  for (int i = 0; i < 3; ++i) {
    // Descriptors 0 to 2 belong to the process itself and stay open, which also covers the
    // Handle(1) that ">&" stores for stderr.
    int& d = m_Redirectors[i].m_Handle.m_Descriptor;
    bool named = false;
    for (int k = 0; k < i; ++k) named = named || m_Redirectors[k].m_Handle.m_Descriptor == d;
    // A second close of one number could take a descriptor another thread
    // has just been given.
    if (d > 2 && !named) plat_closeFile(d);
  }
  // The numbers are cleared in a second pass because the loop above compares each one with those
  // before it. Paths are kept, so OpenTargets would open them again.
  if (!reset) return;
  for (Redirector& r : m_Redirectors)
    if (r.m_Handle.m_Descriptor > 0) r.m_Handle.m_Descriptor = -1;
}

void uti_Redirection::Redirect(cow_String const& symbol, Handle const& target) {
  SymbolInfo const* info = SymbolTable::Instance().Map().Lookup(symbol);
  if (!info) throw nex_TextException(atr_TranslateFormat("Unrecognized redirector symbol"));
  // A descriptor is tested before anything is changed, so a closed or invalid one is reported here
  // and leaves the stream free.
  if (target.m_Descriptor != -1) {
    plat_FileStatus status;
    if (plat_statDescriptor(target.m_Descriptor, status) != 0) throw uti_IOErrorException("fstat", errno);
  }
  setRedirector(info->m_Stream, info->m_Append, target);
  // Descriptor 1 as the target makes stderr share stdout instead of opening the same file twice.
  if (info->m_Both) setRedirector(2, false, Handle(1));
}

bool uti_Redirection::IsSymbol(cow_String const& text) { return SymbolTable::Instance().Map().IsMember(text); }

// Only sets paths; the null device is opened later by OpenTargets. Afterwards every stream is
// taken, so a further Redirect throws.
void uti_Redirection::Nullify() {
  for (Redirector& r : m_Redirectors)
    if (r.isUndefined()) {
      r.m_Handle = Handle(NullDevice());
      r.m_Append = false;
    }
}

omn_FixedString uti_Redirection::NullDevice() { return omn_FixedString(kNullDevice); }

void uti_Redirection::OpenTargets() {
  for (int stream = 0; stream < 3; ++stream) {
    Redirector& r = m_Redirectors[stream];
    // Skips streams that already have a descriptor and those without a target, so a second call
    // opens nothing twice.
    if (r.m_Handle.m_Descriptor != -1 || r.m_Handle.m_Path.IsEmpty()) continue;
    int const fd = plat_openStreamTarget(r.m_Handle.m_Path.c_str(), stream != 0, r.m_Append);
    if (fd < 0) throw uti_IOErrorException("open", errno);
    // Stored at once, so that if a later stream fails to open, the destructor still closes this
    // one.
    r.m_Handle.m_Descriptor = fd;
  }
}

void uti_Redirection::setRedirector(int stream, bool append, Handle const& target) {
  Redirector& r = m_Redirectors[stream];
  if (!r.isUndefined())
    throw nex_TextException(atr_TranslateFormat("Stream %s has already redirected.", kStreamNames[stream]));
  r.m_Handle = target;
  r.m_Append = append;
}

// The caller gets the parent's end and has to close it; the child's end stays in the redirector
// and is closed with it.
int uti_Redirection::PipeStdout() { return pipeFor(1); }
int uti_Redirection::PipeStdin() { return pipeFor(0); }

// Both ends are closed when the stream is taken already, so a refused pipe
// leaves nothing open.
int uti_Redirection::pipeFor(int stream) {
  int ends[2];
  if (plat_openPipe(ends) != 0) throw nex_SystemErrorException(omi_SystemErrorCode(0));
  // The child reads its stdin from ends[0] and writes its stdout to ends[1]; the parent keeps the
  // opposite end.
  int const child = stream == 0 ? ends[0] : ends[1];
  int const parent = stream == 0 ? ends[1] : ends[0];
  if (!m_Redirectors[stream].isUndefined()) {
    plat_closeFile(child);
    plat_closeFile(parent);
  }
  setRedirector(stream, false, Handle(child));
  return parent;
}
