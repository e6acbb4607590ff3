// The library exports the members of cow_List<utl_FilePath> that hosts link
// against, as nm reads its dynamic symbol table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "utl/utl_FilePath.h"
#include "utl_test_support.h"

namespace {

// The library's file is found from inside the running process: dlsym gives an address, dladdr
// turns it into a file name, and nm lists that file's symbols for the search at the end.
TEST(FilePathListExports, MembersAreInTheDynamicSymbolTable) {
  Dl_info info;
  // A plain entry point of the library names the file it was loaded from.
  void* const entry = dlsym(RTLD_DEFAULT, "utl_getVendorId");
  // A null here means the name is not visible in the process's global scope, and there is no
  // address to trace back to a file.
  ASSERT_NE(entry, nullptr);
  // Unlike most C calls, dladdr returns zero on failure. info is filled in only on success, so
  // dli_fname must not be read before this check.
  ASSERT_NE(dladdr(entry, &info), 0);
  // -D reads the dynamic table, -C turns mangled names into C++ text, and --defined-only drops
  // symbols the library merely imports. The quotes keep a path with spaces as one argument.
  auto const symbols = CommandOutput(std::string("nm -DC --defined-only '") + info.dli_fname + "'");
  ASSERT_TRUE(symbols) << "nm reads " << info.dli_fname;
  // Each entry must match the demangled text of nm to the character, spaces and const included.
  char const* const members[] = {
      "cow_ListBlock<utl_FilePath>::cow_ListBlock(int)",
      "cow_ListBlock<utl_FilePath>::~cow_ListBlock()",
      "cow_ListBlock<utl_FilePath>::ConstGet(int) const",
      "cow_ListBlock<utl_FilePath>::Get(int)",
      "cow_List<utl_FilePath>::cow_List(cow_ListConstruct, int)",
      "cow_List<utl_FilePath>::cow_List(cow_List<utl_FilePath> const&)",
      "cow_List<utl_FilePath>::~cow_List()",
      "cow_List<utl_FilePath>::operator=(cow_List<utl_FilePath> const&)",
      "cow_List<utl_FilePath>::ConstGet(int) const",
      "cow_List<utl_FilePath>::UncheckedConstGet(int) const",
      "cow_List<utl_FilePath>::Get(int)",
      "cow_List<utl_FilePath>::Resize(int)",
      "cow_List<utl_FilePath>::GetCArray(int&) const",
      "cow_List<utl_FilePath>::Concatenate(cow_List<utl_FilePath> const&)",
      "cow_List<utl_FilePath>::Fill(int, utl_FilePath const&)",
      "cow_List<utl_FilePath>::SetFromArray(utl_FilePath const*, int)",
      "cow_List<utl_FilePath>::Slice(int, int) const",
      "cow_List<utl_FilePath>::Append(utl_FilePath const&)",
      "cow_List<utl_FilePath>::Prepend(utl_FilePath const&)",
      "cow_List<utl_FilePath>::InsertIndex(int, utl_FilePath const&)",
      "cow_List<utl_FilePath>::RemoveIndex(int)",
      "cow_List<utl_FilePath>::Pop()",
      "cow_List<utl_FilePath>::Initialize(int)",
      "cow_List<utl_FilePath>::RaiseOutOfRange(int) const",
      "cow_List<utl_FilePath>::UncheckedGet(int)",
      "cow_List<utl_FilePath>::InitializeBlock(utl_FilePath const*, int, int)",
      "cow_ListIter<utl_FilePath>::cow_ListIter(cow_List<utl_FilePath> const&)",
      "cow_ListIter<utl_FilePath>::First()",
      "cow_ListIter<utl_FilePath>::Next()",
  };
  // The newline anchors the end of the name: without it "Get(int)" would also be found in a
  // "Get(int) const". EXPECT rather than ASSERT lets one run report each missing member.
  for (char const* m : members) EXPECT_NE(symbols->find(std::string(" ") + m + "\n"), std::string::npos) << m;
}

}  // namespace
