/*
 * Gives callers that work with raw pointers and lengths access to the option store. Names arrive
 * either as C strings or as fixed-length, blank-padded fields, which are trimmed first. The
 * lower-case entry points with a trailing underscore pass their arguments straight to the
 * upper-case ones.
 */
#include "utl/utl_CommandLineEntryPoints.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "utl/utl_CommandLine.h"

namespace {

// The option's value, when the option is in the store.
bool FindValue(char const* name, cow_String& value) {
  utl_CommandLine const& store = utl_CommandLine::Instance();
  cow_String const key(name);
  if (!store.IsMember(key)) return false;
  value = store.ConstGetValue(key, cow_String());
  return true;
}

// A fixed-length, blank-padded name without its blanks on either side.
cow_String TrimmedName(char const* name, size_t length) {
  // Trailing blanks go first, so an all-blank name shrinks to length 0 and the second loop has
  // nothing to scan.
  size_t first = 0;
  while (length > first && name[length - 1] == ' ') --length;
  while (first < length && name[first] == ' ') ++first;
  size_t const kept = length - first;
  return cow_String(name + first, static_cast<int32_t>(kept > INT32_MAX ? INT32_MAX : kept));
}

}  // namespace

// Returns 0 for a missing option, an empty value and a buffer that is too small alike. The
// terminating null must fit too: a 5-character value needs a bufferLength of at least 6.
int utl_getArgs(char const* name, char* buffer, size_t bufferLength) {
  cow_String value;
  if (!FindValue(name, value)) return 0;
  size_t const length = static_cast<size_t>(value.Length());
  if (length >= bufferLength) return 0;
  std::memcpy(buffer, value.c_str(), length + 1);
  return static_cast<int>(length);
}

// Writes no terminating null but fills the rest with blanks: "abc" with length 5 gives "abc" and
// two blanks, and returns 3. A value longer than the buffer is not cut; the buffer stays untouched
// and 0 is returned.
int utl_CommandLineStringC(char const* name, char* buffer, int length) {
  cow_String value;
  if (!FindValue(name, value) || value.Length() > length) return 0;
  std::memcpy(buffer, value.c_str(), static_cast<size_t>(value.Length()));
  std::memset(buffer + value.Length(), ' ', static_cast<size_t>(length - value.Length()));
  return value.Length();
}

void UTL_COMMANDLINEINTEGER(char const* name, int* result, size_t nameLength) {
  *result = utl_CommandLine::Instance().ConstGetValueAsInt(TrimmedName(name, nameLength), 0);
}

// Stores 0 when the option is present and 1 when it is absent, the reverse of a C truth value.
void UTL_COMMANDLINEISMEMBER(char const* name, int* result, size_t nameLength) {
  *result = utl_CommandLine::Instance().IsMember(TrimmedName(name, nameLength)) ? 0 : 1;
}

void UTL_COMMANDLINESTRING(char const* name, char* buffer, int* result, size_t nameLength, size_t bufferLength) {
  *result = utl_CommandLineStringC(TrimmedName(name, nameLength).c_str(), buffer,
                                   static_cast<int>(bufferLength > INT_MAX ? INT_MAX : bufferLength));
}

void utl_commandlineinteger_(char const* name, int* result, size_t nameLength) {
  UTL_COMMANDLINEINTEGER(name, result, nameLength);
}

void utl_commandlineismember_(char const* name, int* result, size_t nameLength) {
  UTL_COMMANDLINEISMEMBER(name, result, nameLength);
}

void utl_commandlinestring_(char const* name, char* buffer, int* result, size_t nameLength, size_t bufferLength) {
  UTL_COMMANDLINESTRING(name, buffer, result, nameLength, bufferLength);
}
