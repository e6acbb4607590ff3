#ifndef TESTS_SUPPORT_FAKE_PROGRAMS_H
#define TESTS_SUPPORT_FAKE_PROGRAMS_H

// Fake programs for tests that start other programs: shell scripts in a
// fresh temporary directory (bin/ of it goes first on the test's PATH), and
// loggers among them that append a record of their arguments to one log.
// Started programs may run detached, so records are waited for with a
// bounded poll. Everything is removed at the end.

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class FakePrograms {
 public:
  struct Record {
    std::string program;
    std::vector<std::string> args;
  };

  FakePrograms() {
    char pattern[] = "/tmp/plintor-fakes-XXXXXX";
    if (char* made = ::mkdtemp(pattern)) m_Root = made;
    std::filesystem::create_directories(BinDir());
  }
  ~FakePrograms() {
    std::error_code ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, ignored);
  }
  FakePrograms(FakePrograms const&) = delete;
  FakePrograms& operator=(FakePrograms const&) = delete;

  std::string const& Root() const { return m_Root; }
  std::string BinDir() const { return m_Root + "/bin"; }
  std::string LogPath() const { return m_Root + "/log"; }

  // Writes a file under the root, making its directories.
  std::string WriteFile(std::string const& relative, std::string const& text) const {
    std::filesystem::path const path = std::filesystem::path(m_Root) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // An executable bin/<name> running body under /bin/sh.
  std::string AddScript(std::string const& name, std::string const& body) const {
    std::string const path = WriteFile("bin/" + name, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  // A program that appends its name, its argument count, each argument on
  // a line and "--end" to the log, in one write.
  std::string AddLogger(std::string const& name) const {
    return AddScript(name, "r='" + name + "'\nr=\"$r\n$#\"\nfor a in \"$@\"; do r=\"$r\n$a\"; done\nprintf '%s\\n--end\\n' \"$r\" >> '" +
                               LogPath() + "'");
  }

  // The complete records in the log, in the order written.
  std::vector<Record> Records() const {
    std::ifstream in(LogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Record> records;
    std::size_t i = 0;
    while (i + 1 < lines.size()) {
      Record record{lines[i], {}};
      // A record still being written may show a partial count.
      std::string const& countLine = lines[i + 1];
      if (countLine.empty() || countLine.find_first_not_of("0123456789") != std::string::npos) break;
      std::size_t const count = std::stoul(countLine);
      if (i + 2 + count >= lines.size() || lines[i + 2 + count] != "--end") break;
      record.args.assign(lines.begin() + static_cast<long>(i + 2), lines.begin() + static_cast<long>(i + 2 + count));
      records.push_back(record);
      i += 3 + count;
    }
    return records;
  }

  // The records once there are at least n, or those there are after ten
  // seconds.
  std::vector<Record> WaitForRecords(std::size_t n) const {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      std::vector<Record> records = Records();
      if (records.size() >= n || std::chrono::steady_clock::now() > deadline) return records;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  std::string m_Root;
};

#endif
