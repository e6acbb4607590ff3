// The exported list of paths.
#include <gtest/gtest.h>

#include "scoped_environment.h"
#include "utl/utl_FilePath.h"

namespace {

TEST(FilePathList, ElementsAreSharedValues) {
  ScopedEnvironment env;
  env.SetCurrentDirectory("E:\\work");
  cow_List<utl_FilePath> list;
  for (char const* p : {"a.txt", "b\\c.d", "E:\\x\\y"}) list.Append(utl_FilePath(p, ""));
  list.Prepend(utl_FilePath("first", ""));
  ASSERT_EQ(list.Length(), 4);
  cow_List<utl_FilePath> copy(list);
  // Changes the separators through the copy's element only; the list it was copied from must keep
  // its backslashes.
  copy.Get(0).Portable();
  EXPECT_STREQ(list.ConstGet(0).AbsolutePathName().c_str(), "E:\\work\\first");
  EXPECT_STREQ(copy.ConstGet(0).AbsolutePathName().c_str(), "E:/work/first");

  // Prepend put "first" at index 0, so the last element is still the third one appended.
  utl_FilePath const last = list.Pop();
  EXPECT_STREQ(last.AbsolutePathName().c_str(), "E:\\x\\y");
  EXPECT_EQ(list.Length(), 3);
  // The popped path still shares its strings with the copy's element.
  EXPECT_EQ(last.DirName().c_str(), copy.ConstGet(3).DirName().c_str());

  int n = 0;
  cow_ListIter<utl_FilePath> it(list);
  for (it.First(); it.NotDone(); it.Next()) ++n;
  EXPECT_EQ(n, 3);
  // From first, a.txt, c.d the insertion gives first, y, a.txt, c.d, and removing index 0 leaves y
  // in front.
  list.InsertIndex(1, last);
  list.RemoveIndex(0);
  EXPECT_STREQ(list.ConstGet(0).FileName().c_str(), "y");
  // The end index is exclusive: Slice(1, 2) holds index 1 alone, which is a.txt.
  cow_List<utl_FilePath> const slice = list.Slice(1, 2);
  ASSERT_EQ(slice.Length(), 1);
  EXPECT_STREQ(slice.ConstGet(0).FileName().c_str(), "a.txt");
  list.Resize(0);
  EXPECT_EQ(list.Length(), 0);
}

}  // namespace
