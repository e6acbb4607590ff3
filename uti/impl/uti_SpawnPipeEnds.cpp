#include "uti/impl/uti_SpawnPipeEnds.h"

#include <cstring>

#include "plat/plat_File.h"
#include "plat/plat_Stream.h"
#include "uti/uti_Spawn.h"

namespace {

// How long one drain step waits for output before it looks again whether
// the child has ended: a descendant that inherited the pipe may keep it
// open after the child is gone.
constexpr int k_DrainStepMs = 100;

}  // namespace

void uti_closePipeEnd(int& end) {
  if (end < 0) return;
  plat_closeFile(end);
  end = -1;
}

void uti_closeSource(int& source, FILE*& stream) {
  if (stream != nullptr) {
    std::fclose(stream);
    stream = nullptr;
  }
  uti_closePipeEnd(source);
}

int uti_getSourceLine(int& source, FILE*& stream, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  buffer[0] = 0;
  if (size < 2) return 0;
  if (stream == nullptr) {
    if (source < 0) return 0;
    stream = fdopen(source, "r");
    // A descriptor the stream could not take stays ours to close.
    if (stream == nullptr) return 0;
    source = -1;
  }
  if (std::fgets(buffer, size, stream) == nullptr) {
    buffer[0] = 0;
    return 0;
  }
  return static_cast<int>(std::strlen(buffer));
}

int uti_reapSource(uti_Spawn& child, int seconds, int& source, FILE*& stream) {
  if (seconds == 0) {
    int const fd = stream != nullptr ? fileno(stream) : source;
    if (fd >= 0) {
      while (child.uti_Spawn::IsRunning() && plat_drainDescriptor(fd, k_DrainStepMs) == 0) {
      }
    }
  }
  int const code = child.uti_Spawn::Reap(seconds);
  if (code != -1) uti_closeSource(source, stream);
  return code;
}
