/*
 * Writes a sample object into a fake store, reads it back through new mementos, and compares the
 * logged calls, the values and the uids. A root visitor wraps a memento over the store's root
 * record, and the object's DBWrite or its reading constructor opens child mementos below it. The
 * log keeps the calls in order, so the tests fix the sequence as well as the result. Reading needs
 * an earlier write into the same store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_backend.h"
#include "persistent_sample.h"

namespace {

// Ends each entry with a newline so that a failed comparison prints a line-by-line difference.
std::string Joined(std::vector<std::string> const& lines) {
  std::string out;
  for (auto const& l : lines) out += l + "\n";
  return out;
}

// Writes a sample object through a root memento over the store's root
// record and returns the log of the write.
std::vector<std::string> WriteSample(fake_Store& store, sample_Object const& object) {
  {
    // The inner block destroys the root visitor before the log is copied out, which puts the root
    // memento's closing lines, NeedsDeletion and the destructor, in the result.
    cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
    object.DBWrite(root);
  }
  return store.m_Log;
}

TEST(VisitorRoundTrip, WriteLogFollowsThePersistenceOrder) {
  fake_Store store;
  sample_Object object;
  // Handles are numbered in order of creation from one counter for every kind of memento: mw5 is
  // followed by lw6, and mw7 by pw8. Uids become u1, u2 and so on as they first appear. A list or
  // map writer closes before the memento it came from, but the blob's mw9 closes before ba10 is
  // filled.
  std::vector<std::string> expected = {
      "mw2 = mw1.MakeBaseWriteObj(0x7001, u1)",
      "mw2.Write(baseCount/-1, i:9)",
      "mw2.NeedsDeletion -> 1",
      "mw2.~",
      "mw1.Write(number/0, i:42)",
      "mw1.Write(name/1, s:plain)",
      "mw1.WriteEnum(colour/2, 2)",
      "mw1.Write(note/3, s:noted)",
      "mw3 = mw1.MakeWriteObjWithPtr(part/4, 0x7003, u2, obj)",
      "mw3.Write(label/-1, s:part)",
      "mw3.NeedsDeletion -> 1",
      "mw3.~",
      "mw4 = mw1.MakeWriteObj(shared/5, 0x7003, u3, holder)",
      "mw4.Write(label/-1, s:shared)",
      "mw4.NeedsDeletion -> 1",
      "mw4.~",
      "mw5 = mw1.MakeWriteObjWithPtr(ints/6, 0x230001, u4, obj)",
      "mw1.CheckCollectionType(54, ints)",
      "lw6 = mw5.MakeWriteListPrim(i:1)",
      "lw6.WriteBlock(3, i:3, i:-1, i:4)",
      "lw6.NeedsDeletion -> 1",
      "lw6.~",
      "mw5.NeedsDeletion -> 1",
      "mw5.~",
      "mw7 = mw1.MakeWriteObjWithPtr(weights/7, 0x230002, u5, obj)",
      "mw1.CheckCollectionType(63, weights)",
      "pw8 = mw7.MakeWriteMapString2Prim(f:)",
      "pw8.Write(s:a, f:0.5)",
      "pw8.Write(s:b, f:2.25)",
      "pw8.NeedsDeletion -> 1",
      "pw8.~",
      "mw7.NeedsDeletion -> 1",
      "mw7.~",
      "mw9 = mw1.MakeWriteObj(blob/8, 0x230005, u6, null)",
      "ba10 = mw9.MakeAgentBlob",
      "mw9.NeedsDeletion -> 1",
      "mw9.~",
      "ba10.Append(4)",
      "ba10.NeedsDeletion -> 1",
      "ba10.~",
      "mw11 = mw1.MakeWriteObjWithPtr(grid/9, 0x230001, u7, obj)",
      "mw1.CheckCollectionType(72, grid)",
      "lw12 = mw11.MakeWriteListPrim(d:3)",
      "lw12.WriteValue(d:1)",
      "lw12.WriteValue(d:2)",
      "lw12.WriteValue(d:3)",
      "lw12.WriteValue(d:4)",
      "lw12.WriteValue(d:5)",
      "lw12.WriteValue(d:6.5)",
      "lw12.NeedsDeletion -> 1",
      "lw12.~",
      "mw11.NeedsDeletion -> 1",
      "mw11.~",
      "mw13 = mw1.MakeWriteObjWithPtr(pos/10, 0x230001, u8, null)",
      "lw14 = mw13.MakeWriteListPrim(f:1)",
      "lw14.WriteBlock(3, f:1.5, f:-2, f:8)",
      "lw14.NeedsDeletion -> 1",
      "lw14.~",
      "mw13.NeedsDeletion -> 1",
      "mw13.~",
      "mw1.NeedsDeletion -> 1",
      "mw1.~"};
  EXPECT_EQ(Joined(WriteSample(store, object)), Joined(expected));
  EXPECT_EQ(store.m_Live, 0);
}

// Handles to one identity share a catalog entry, so equal entry pointers mean the same uid.
bool SameUid(cls_Uid const& a, cls_Uid const& b) { return a.GetEntry() == b.GetEntry(); }

TEST(VisitorRoundTrip, ReadConstructorReadsBackEveryValueAndUid) {
  fake_Store store;
  sample_Object written;
  // The changed values can't be mistaken for defaults: a fresh sample object writes 42 as its
  // number, and the reading side falls back to 0.
  written.m_Number = -17;
  written.m_Name = "renamed";
  written.m_Colour = sample_Blue;
  written.m_Note = "a note";
  // A third weight makes the reader's loop run three times, so the log below has four HasMore
  // calls, the last one ending the loop.
  written.m_Weights["c"] = -1.0f;
  // The root record stands for the object the host stored under its uid.
  store.m_Root.m_Uid = written.m_OwnUid;
  WriteSample(store, written);
  // Clearing drops the lines but not the numbering: writing used handles 1 to 14, so the root read
  // memento is mr15, and uids u1 to u8 keep their names.
  store.m_Log.clear();

  // ints and pos, with 1 value per row, come back as one block of 3, while grid, with 3 values per
  // row, is fetched by six Next calls. pos asks for no uid, so u8 doesn't appear.
  std::vector<std::string> expected = {
      "mr16 = mr15.MakeBaseReadObj",
      "mr16.Read(baseCount/-1, i:-1) -> i:9",
      "mr16.GetUid -> u1",
      "mr16.NeedsDeletion -> 1",
      "mr16.~",
      "mr15.Read(number/0, i:0) -> i:-17",
      "mr15.Read(name/1, s:none) -> s:renamed",
      "mr15.ReadEnum(colour/2) -> 7",
      "mr15.Read(note/3, s:no note) -> s:a note",
      "mr17 = mr15.MakeReadObj(part/4)",
      "mr17.Read(label/-1, s:?) -> s:part",
      "mr17.GetUid -> u2",
      "mr17.NeedsDeletion -> 1",
      "mr17.~",
      "mr18 = mr15.MakeReadObj(shared/5)",
      "mr18.Read(label/-1, s:?) -> s:shared",
      "mr18.GetUid -> u3",
      "mr18.NeedsDeletion -> 1",
      "mr18.~",
      "mr19 = mr15.MakeReadObj(ints/6)",
      "lr20 = mr19.MakeReadListPrim(i:)",
      "lr20.Size -> 3",
      "lr20.ValuesPerRow -> 1",
      "lr20.ReadBlock(3)",
      "lr20.~",
      "mr19.GetUid -> u4",
      "mr19.NeedsDeletion -> 1",
      "mr19.~",
      "mr21 = mr15.MakeReadObj(weights/7)",
      "pr22 = mr21.MakeReadMapString2Prim(f:)",
      "pr22.HasMore",
      "pr22.Value",
      "pr22.Key",
      "pr22.HasMore",
      "pr22.Value",
      "pr22.Key",
      "pr22.HasMore",
      "pr22.Value",
      "pr22.Key",
      "pr22.HasMore",
      "pr22.~",
      "mr21.GetUid -> u5",
      "mr21.NeedsDeletion -> 1",
      "mr21.~",
      "mr23 = mr15.MakeReadObj(blob/8)",
      "ba24 = mr23.GetAgentBlob",
      "mr23.GetUid -> u6",
      "ba24.Copy(4)",
      "ba24.NeedsDeletion -> 1",
      "ba24.~",
      "mr23.NeedsDeletion -> 1",
      "mr23.~",
      "mr25 = mr15.MakeReadObj(grid/9)",
      "lr26 = mr25.MakeReadListPrim(d:)",
      "lr26.ValuesPerRow -> 3",
      "lr26.Size -> 6",
      "lr26.HasMore",
      "lr26.Next",
      "lr26.HasMore",
      "lr26.Next",
      "lr26.HasMore",
      "lr26.Next",
      "lr26.HasMore",
      "lr26.Next",
      "lr26.HasMore",
      "lr26.Next",
      "lr26.HasMore",
      "lr26.Next",
      "lr26.~",
      "mr25.GetUid -> u7",
      "mr25.NeedsDeletion -> 1",
      "mr25.~",
      "mr27 = mr15.MakeReadObj(pos/10)",
      "lr28 = mr27.MakeReadListPrim(f:)",
      "lr28.Size -> 3",
      "lr28.ValuesPerRow -> 1",
      "lr28.ReadBlock(3)",
      "lr28.~",
      "mr27.NeedsDeletion -> 1",
      "mr27.~",
      "mr15.GetUid -> u9",
      "mr15.NeedsDeletion -> 1",
      "mr15.~"};
  {
    // root must be gone before the log is compared, since the last two expected lines come from
    // its destruction.
    cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
    sample_Object read(root);
    EXPECT_EQ(read.m_BaseCount, 9);
    EXPECT_EQ(read.m_Number, -17);
    EXPECT_STREQ(read.m_Name.c_str(), "renamed");
    EXPECT_EQ(read.m_Colour, sample_Blue);
    EXPECT_STREQ(read.m_Note.c_str(), "a note");
    EXPECT_STREQ(read.m_Part.m_Label.c_str(), "part");
    EXPECT_STREQ(read.m_Shared.GetRef().m_Label.c_str(), "shared");
    EXPECT_EQ(read.m_Ints, written.m_Ints);
    EXPECT_EQ(read.m_Weights, written.m_Weights);
    EXPECT_EQ(read.m_Blob, written.m_Blob);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(read.m_Grid[r][c], written.m_Grid[r][c]) << r << "," << c;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read.m_Pos[i], written.m_Pos[i]) << i;
    // The rows hold references, so both objects must outlive the table. pos has no row because its
    // uid isn't read back.
    struct {
      char const* what;
      cls_Uid const& got;
      cls_Uid const& want;
    } const uids[] = {{"base", read.m_Uid, written.m_Uid},
                      {"part", read.m_Part.m_Uid, written.m_Part.m_Uid},
                      {"shared", read.m_Shared.GetRef().m_Uid, written.m_Shared.GetRef().m_Uid},
                      {"ints", read.m_IntsUid, written.m_IntsUid},
                      {"weights", read.m_WeightsUid, written.m_WeightsUid},
                      {"blob", read.m_BlobUid, written.m_BlobUid},
                      {"grid", read.m_GridUid, written.m_GridUid},
                      {"own", read.m_OwnUid, written.m_OwnUid}};
    for (auto const& u : uids) EXPECT_TRUE(SameUid(u.got, u.want)) << u.what;
  }
  EXPECT_EQ(Joined(store.m_Log), Joined(expected));
  EXPECT_EQ(store.m_Live, 0);
}

}  // namespace
