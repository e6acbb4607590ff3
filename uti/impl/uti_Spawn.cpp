/*
 * Starts child processes from a command text or from ready-made parts, and follows each one until
 * it ends, is detached or its object goes away. A command text goes through Parser, whose parts
 * reach spawn; spawn opens the redirection targets, settles the three standard streams with
 * ChildStreams and hands the argument and environment arrays to the plat layer. The object then
 * holds the process id and descriptor, and Reap is where an ended child is collected and both are
 * cleared. IsRunning, AndWait and waitForAll learn of the end through Reap, so their results agree
 * with the stored exit code.
 */
#include "uti/uti_Spawn.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "cow/cow_ConstMapSortedIt.h"
#include "plat/plat_Environment.h"
#include "plat/plat_File.h"
#include "plat/plat_Process.h"
#include "plat/plat_StreamTarget.h"
#include "plat/plat_SystemPath.h"
#include "pnt/pnt_PrettyPrint.h"
#include "pnt/pnt_debugPrint.h"
#include "typ/typ_DebugFlags.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_NotExecutableException.h"
#include "uti/uti_NotOnPathException.h"
#include "uti/uti_SpawnParser.h"
#include "utl/utl_PathFinder.h"

namespace {

unsigned const kUtiFacility = 2;
char const kNullDevice[] = "/dev/null";
// Environment values are never traced: they may hold secrets.
char const kHiddenValue[] = "<hidden>";
// What Reap returns for a detached object: Detach clears m_Running, and Reap then answers with the
// stored code without asking the system.
int const kDetachedExitCode = 86;

// Levels are cumulative: a facility set to 3 also passes the tests for 1 and 2.
bool Tracing(int level) { return typ_DebugFlags::GetDebugFlags(kUtiFacility) >= level; }

// A word of the traced command line: in double quotes when it holds a blank
// or a tab, otherwise as it is.
std::string Quoted(cow_String const& word) {
  std::string text(word.c_str());
  if (text.find_first_of(" \t") == std::string::npos) return text;
  return "\"" + text + "\"";
}

// The program as the system takes it: a name holding a separator is a path
// and goes in the system's form; a bare name is searched on PATH.
std::string SystemProgram(cow_String const& program) {
  std::string text(program.c_str());
  if (text.find_first_of("/\\") == std::string::npos) return text;
  return plat_systemPath(text);
}

// The name part of an environment entry; the whole text without '='.
std::string EntryName(std::string const& entry) { return entry.substr(0, entry.find('=')); }

// Level 1 prints the command line, level 2 adds the arguments one by one, level 3 the environment
// names. A null block means the child inherits, so the names then come from this process's own
// environment.
void TraceStart(std::string const& program, cow_List<cow_String> const& arguments,
                std::vector<std::string> const* block) {
  if (!Tracing(1)) return;
  pnt_PrettyPrint& out = pnt_debugPrint();
  out.StartDebug(__FILE__, __LINE__);
  out << "uti_Spawn - spawning: " << program.c_str() << "\n";
  if (Tracing(2)) {
    for (int i = 0; i < arguments.Length(); ++i)
      out << "              argument " << i << ": " << arguments[i].c_str() << "\n";
  }
  if (Tracing(3)) {
    // Stays empty when a block is given, so the caller's environment is read only if it is what
    // the child will get.
    std::vector<std::string> const inherited = block ? std::vector<std::string>() : plat_getEnvironmentVariables();
    for (std::string const& entry : block ? *block : inherited)
      out << "              env: " << EntryName(entry).c_str() << "=" << kHiddenValue << "\n";
  }
  out.EndDebug();
}

void TraceStream(int stream, int descriptor, int chosen) {
  if (!Tracing(2)) return;
  pnt_PrettyPrint& out = pnt_debugPrint();
  out.StartDebug(__FILE__, __LINE__);
  out << "uti_Spawn: redirecting standard handle " << stream << " on handle " << descriptor << " to handle " << chosen
      << "\n";
  out.EndDebug();
}

// The descriptors a start hands to the child, and the /dev/null opened for a
// stream that refers to one not chosen yet: for reading to input, for
// writing to output and error.
struct ChildStreams {
  // Indexed by stream: 0 input, 1 output, 2 error. Choose must run in that order, because a later
  // stream may refer to the result of an earlier one.
  int streams[3] = {plat_e_InheritStream, plat_e_InheritStream, plat_e_InheritStream};
  int nullDevice[2] = {-1, -1};

  ChildStreams() = default;
  // A copy would close the same null device descriptors a second time in its destructor.
  ChildStreams(ChildStreams const&) = delete;
  ChildStreams& operator=(ChildStreams const&) = delete;
  ~ChildStreams() {
    for (int fd : nullDevice)
      if (fd >= 0) plat_closeFile(fd);
  }

  // d <= 0: the caller's own stream; d > 2: that descriptor; 1 or 2: what the
  // child's stream d got, when it was chosen already, else the null device.
  void Choose(int stream, int d) {
    if (d <= 0) {
      streams[stream] = plat_e_InheritStream;
    } else if (d > 2) {
      streams[stream] = d;
    } else if (d < stream) {
      // With output on descriptor 7, error with d = 1 gets 7. If output is inherited, error gets 1
      // itself, since the inherit mark would give it the caller's stream 2 instead.
      streams[stream] = streams[d] == plat_e_InheritStream ? d : streams[d];
    } else {
      // Reached when d is the stream itself or a later one, such as input with d = 1 or output
      // with d = 2.
      streams[stream] = NullDevice(stream != 0);
    }
    TraceStream(stream, d, streams[stream] == plat_e_InheritStream ? stream : streams[stream]);
  }

  // A write-only descriptor would answer the child's reads with an error
  // rather than the end of input.
  int NullDevice(bool forWriting) {
    // One descriptor per direction, opened on first need and shared by later streams; the
    // reference stores it where the destructor will close it, also when a later step throws.
    int& fd = nullDevice[forWriting ? 1 : 0];
    if (fd < 0) {
      fd = plat_openStreamTarget(kNullDevice, forWriting, true);
      if (fd < 0) uti_IOErrorException("open", errno, kNullDevice).Throw(__FILE__, __LINE__);
    }
    return fd;
  }
};

}  // namespace

// -1 marks no process, no descriptor and no exit code known yet; Kill and Detach test for it.
uti_Spawn::uti_Spawn() : m_ProcessId(-1), m_ProcessFd(-1), m_ExitCode(-1), m_Running(false) {}

// The delegated constructor has finished before spawn runs, so the destructor still runs if spawn
// throws.
uti_Spawn::uti_Spawn(cow_String command, cow_Map<cow_String, cow_String> const& env) : uti_Spawn() {
  Parser parser(command, env);
  spawn(parser.m_Command, parser.m_Directory, parser.m_Arguments, parser.m_Redirection, parser.m_Environment, 1);
}

// Does not wait for the child: a process still held is abandoned, not killed.
uti_Spawn::~uti_Spawn() {
  plat_Child child{m_ProcessId, m_ProcessFd};
  plat_abandonChild(child);
}

// More than a query: it polls through Reap, so it may collect the child, store its exit code, or
// throw when the status cannot be read.
bool uti_Spawn::IsRunning() {
  uti_Spawn::Reap(-1);
  return m_Running;
}

// A negative value polls once, 0 waits without limit, and a positive value waits that many
// seconds. While the child still runs the result is the stored code, -1 after a fresh start; once
// it has been collected or detached, the stored code comes back at once.
int uti_Spawn::Reap(int seconds) {
  if (!m_Running) return m_ExitCode;
  plat_Child child{m_ProcessId, m_ProcessFd};
  if (seconds >= 0) {
    // The platform wait counts in milliseconds with -1 for no limit: 0 becomes -1 and 5 becomes
    // 5000. Widening first keeps the product from overflowing an int.
    int64_t const limit = seconds == 0 ? -1 : static_cast<int64_t>(seconds) * 1000;
    int const ended = plat_waitChild(child, limit);
    if (ended < 0) uti_IOErrorException("GetExitCodeProcess", errno).Throw(__FILE__, __LINE__);
    // The time ran out with the child still running, so it stays held for a later call.
    if (ended == 0) return m_ExitCode;
  }
  int code = -1;
  if (!plat_childStatus(child, code)) {
    // A false status with errno at 0 means the child has not ended; another errno is a real
    // failure.
    if (errno != 0) uti_IOErrorException("GetExitCodeProcess", errno).Throw(__FILE__, __LINE__);
    return m_ExitCode;
  }
  // The status is read before the child is collected. Clearing the id and descriptor afterwards
  // keeps Kill and the destructor from acting on a process that is gone.
  plat_collectChild(child);
  m_ProcessId = -1;
  m_ProcessFd = -1;
  m_ExitCode = code;
  m_Running = false;
  return m_ExitCode;
}

void uti_Spawn::Detach() {
  if (!m_Running) return;
  // An exit code on an object still marked running comes from waitForAny, which records the code
  // but does not collect; the ended child is collected here before its code is replaced.
  if (m_ExitCode > -1) uti_Spawn::Reap(0);
  m_Running = false;
  m_ExitCode = kDetachedExitCode;
}

// Works while a descriptor is held, which includes a child detached while running, as Detach keeps
// the id and descriptor. After Reap has collected the child the result is -1.
int uti_Spawn::Kill() {
  if (m_ProcessFd < 0) return -1;
  return plat_killChild(plat_Child{m_ProcessId, m_ProcessFd}) == 0 ? 0 : -1;
}

int uti_Spawn::Interrupt() { return Kill(); }

uti_Spawn* uti_Spawn::waitForAny(uti_Spawn** children, int count) {
  if (children == nullptr || count < 1) return nullptr;
  // An entry that has already ended wins at once, the lowest index first. One that was never
  // started or was detached also counts as not running.
  for (int i = 0; i < count; ++i)
    if (children[i] != nullptr && !children[i]->IsRunning()) return children[i];
  // Null entries keep a default element rather than being dropped, so the index the wait returns
  // also fits the children array.
  std::vector<plat_Child> held(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    if (children[i] != nullptr)
      held[static_cast<std::size_t>(i)] = plat_Child{children[i]->m_ProcessId, children[i]->m_ProcessFd};
  std::ptrdiff_t const index = plat_waitAnyChild(held.data(), held.size(), -1);
  if (index < 0) {
    if (errno == EINVAL) return nullptr;  // nothing to wait for: every entry is null
    uti_IOErrorException("WaitForMultipleObjects", errno).Throw(__FILE__, __LINE__);
  }
  uti_Spawn* const found = children[index];
  int code = -1;
  if (!plat_childStatus(held[static_cast<std::size_t>(index)], code))
    uti_IOErrorException("GetExitCodeProcess", errno).Throw(__FILE__, __LINE__);
  // Only the code is stored: m_Running stays set and the process stays held until a later Reap or
  // IsRunning collects it.
  found->m_ExitCode = code;
  return found;
}

// Returns how many children still run. The seconds are one budget for the whole array, not for
// each child; null entries count as ended.
int uti_Spawn::waitForAll(uti_Spawn** children, int count, int seconds) {
  if (children == nullptr || count < 1) return count;
  auto const start = std::chrono::steady_clock::now();
  int running = count;
  for (int i = 0; i < count; ++i) {
    uti_Spawn* const child = children[i];
    if (child == nullptr) {
      --running;
      continue;
    }
    auto const elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    int64_t const left = static_cast<int64_t>(seconds) - elapsed.count();
    // With a budget of 10 and 4.6 seconds gone, elapsed is cut to 4 and this child may take 6.
    // Once nothing is left, -1 polls the rest without waiting; a plain 0 would make Reap wait
    // forever.
    int const code = child->Reap(left > 0 ? static_cast<int>(left) : -1);
    if (Tracing(1)) {
      pnt_PrettyPrint& out = pnt_debugPrint();
      out.StartDebug(__FILE__, __LINE__);
      out << "uti_Spawn::waitForAll reaped process #" << i << " with exit code " << code << "\n";
      out.EndDebug();
    }
    if (!child->IsRunning()) --running;
  }
  return running;
}

int uti_Spawn::AndWait(cow_String command, cow_Map<cow_String, cow_String> const& env) {
  Parser parser(command, env);
  return AndWait(parser.m_Command, parser.m_Directory, parser.m_Arguments, parser.m_Redirection, parser.m_Environment);
}

void uti_Spawn::AndExit(cow_String command, cow_Map<cow_String, cow_String> const& env) {
  Parser parser(command, env);
  AndExit(parser.m_Command, parser.m_Directory, parser.m_Arguments, parser.m_Redirection, parser.m_Environment);
}

void uti_Spawn::Daemon(cow_String command, cow_Map<cow_String, cow_String> const& env) {
  Parser parser(command, env);
  Daemon(parser.m_Command, parser.m_Directory, parser.m_Arguments, parser.m_Redirection, parser.m_Environment);
}

int uti_Spawn::AndWait(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                       uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment) {
  uti_Spawn child;
  child.spawn(program, directory, arguments, redirection, environment, 1);
  return child.Reap(0);
}

// Returns as soon as the child has started; the local object then abandons it on leaving scope.
void uti_Spawn::AndExit(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                        uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment) {
  uti_Spawn child;
  child.spawn(program, directory, arguments, redirection, environment, 0);
}

void uti_Spawn::Daemon(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                       uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment) {
  // Must come before spawn, which opens the targets and reads the descriptors from this
  // redirection.
  redirection.Nullify();
  uti_Spawn child;
  child.spawn(program, directory, arguments, redirection, environment, -1);
  child.Detach();
}

cow_Map<cow_String, cow_String> uti_Spawn::getEnvironment() {
  cow_Map<cow_String, cow_String> environment;
  for (std::string const& entry : plat_getEnvironmentVariables()) {
    // Splits at the first '=', so "A=b=c" gives the name "A" and the value "b=c".
    std::size_t const equals = entry.find('=');
    if (equals == std::string::npos) {
      environment.Insert(cow_String(entry.c_str()), cow_String());
    } else {
      environment.Insert(cow_String(entry.substr(0, equals).c_str()), cow_String(entry.c_str() + equals + 1));
    }
  }
  return environment;
}

// Only the sign of mode matters here: a negative one starts the child in a new session. An empty
// environment lets the child inherit the caller's; any other replaces it whole.
void uti_Spawn::spawn(cow_String const& program, utl_FilePath const&, cow_List<cow_String> const& arguments,
                      uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment, int mode) {
  redirection.OpenTargets();
  // Kept outside the block so that a failed start is thrown after the descriptors are closed, with
  // the error number unaffected by that cleanup.
  int error = 0;
  {
    // Closes the descriptors the start handed to the child and resets them,
    // on every way out once the targets are open.
    struct Consumed {
      uti_Redirection& redirection;
      ~Consumed() { redirection.closeDescriptors(true); }
    } const consumed{redirection};

    std::string traced = Quoted(program);
    for (int i = 0; i < arguments.Length(); ++i) traced += " " + Quoted(arguments[i]);

    std::vector<std::string> block;
    if (!environment.IsEmpty()) {
      cow_ConstMapSortedIt<cow_String, cow_String> it(environment);
      for (it.First(); !it.IsDone(); it.Next())
        block.push_back(std::string(it.CurrentKey().c_str()) + "=" + it.CurrentValue().c_str());
    }

    ChildStreams streams;
    for (int i = 0; i < 3; ++i) streams.Choose(i, redirection.m_Redirectors[i].m_Handle.m_Descriptor);
    TraceStart(traced, arguments, environment.IsEmpty() ? nullptr : &block);

    std::string const path = SystemProgram(program);
    // The arrays hold bare pointers into path, arguments and block, which must stay alive and
    // unchanged until plat_startChild returns. Both end with a null pointer, and argv[0] is the
    // program path.
    std::vector<char const*> argv;
    argv.push_back(path.c_str());
    for (int i = 0; i < arguments.Length(); ++i) argv.push_back(arguments[i].c_str());
    argv.push_back(nullptr);
    std::vector<char const*> envp;
    for (std::string const& entry : block) envp.push_back(entry.c_str());
    envp.push_back(nullptr);

    plat_ChildStart start;
    start.program = path.c_str();
    start.argv = argv.data();
    start.envp = environment.IsEmpty() ? nullptr : envp.data();
    for (int i = 0; i < 3; ++i) start.streams[i] = streams.streams[i];
    start.newSession = mode < 0;

    plat_Child child;
    error = plat_startChild(start, child);
    // The object changes only after a successful start; on failure it still holds its earlier
    // child and exit code.
    if (error == 0) {
      // A child still held from an earlier start is let go, not leaked.
      plat_Child earlier{m_ProcessId, m_ProcessFd};
      plat_abandonChild(earlier);
      m_ProcessId = child.pid;
      m_ProcessFd = child.pidfd;
      m_ExitCode = -1;
      m_Running = true;
    }
  }
  if (error != 0) uti_IOErrorException("CreateProcess", error).Throw(__FILE__, __LINE__);
}

utl_FilePath uti_Spawn::FindCommand(cow_String name) {
  utl_FilePath path(name, cow_String());
  // An absolute name is returned as it stands, without a test that it exists or can be executed.
  if (path.AbsolutePathName() == path.PathName()) return path;
  // A bare name is never taken from the current directory.
  bool const bare = std::string(name.c_str()).find_first_of("/\\") == std::string::npos;
  // A relative name with a separator is tried as given first; if it is not executable, it goes on
  // to the PATH search like a bare name.
  if (!bare && path.IsExecutable()) return path;
  cow_String const found = utl_PathFinder::getPath(cow_String("PATH"), name, false, false, false);
  if (found.IsEmpty()) uti_NotOnPathException(name).Throw(__FILE__, __LINE__);
  utl_FilePath command(found, cow_String());
  if (!command.IsExecutable()) uti_NotExecutableException(command.AbsolutePathName()).Throw(__FILE__, __LINE__);
  return command;
}
