/*
 * Provides a sample object that writes itself through a cls_WriteVisitor and rebuilds itself from
 * a cls_ReadVisitor, covering many kinds of field. Writing starts with StartWrite, then the base
 * part, then the fields by index from 0 to 10. The read constructor takes the same parts back
 * under the same field names and indexes, so both sides must change together. Collections and the
 * blob keep a cls_Uid of their own next to their data, so identity can be compared as well as
 * content.
 */
#ifndef TESTS_CLS_PERSISTENT_SAMPLE_H
#define TESTS_CLS_PERSISTENT_SAMPLE_H

// Small persistent classes written and read the way the library's classes
// are: a class with a persistent base; int, text and enumeration fields; an
// object field by address and one by shared holder; an int list; a
// text-to-float map; a blob; a 2 x 3 array of 3 values per row; a 3-float
// coordinate.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cls/cls_Agent.h"
#include "cls/cls_BlobReader.h"
#include "cls/cls_BlobWriter.h"
#include "cls/cls_ClassMetadata.h"
#include "cls/cls_CollectionType.h"
#include "cls/cls_ReadCollection.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"
#include "cow/cow_CountedHld.h"

// The values do not run on from one another, so storing a position in place of the value would be
// noticed.
enum sample_Colour { sample_Red = 1, sample_Green = 2, sample_Blue = 7 };

constexpr unsigned kListClassId = 0x230001;
constexpr unsigned kMapClassId = 0x230002;

// Used twice in the sample object, once as a direct member and once behind a shared holder, with
// the same writing code for both.
struct sample_Leaf {
  static constexpr unsigned kId = 0x7003;
  cow_String m_Label;
  cls_Uid m_Uid;

  explicit sample_Leaf(char const* label) : m_Label(label) {}
  explicit sample_Leaf(cls_ReadVisitor const& v) : m_Label(v.Read(cls_FieldHandle("label", -1), cow_String("?"))), m_Uid(v.GetUid()) {}
  void DBWrite(cls_WriteVisitor const& v) const {
    // When StartWrite returns false nothing more is written. The other DBWrite methods and the
    // collection writers here keep the same rule.
    if (!v.StartWrite(kId, m_Uid)) return;
    v.Write(cls_FieldHandle("label", -1), m_Label);
  }
};

// Keeps its own uid apart from the derived object's m_OwnUid, as base part and whole object each
// call StartWrite with their own.
struct sample_Base {
  static constexpr unsigned kId = 0x7001;
  int m_BaseCount;
  cls_Uid m_Uid;

  explicit sample_Base(int count) : m_BaseCount(count) {}
  explicit sample_Base(cls_ReadVisitor const& v) : m_BaseCount(v.Read(cls_FieldHandle("baseCount", -1), -1)), m_Uid(v.GetUid()) {}
  void DBWrite(cls_WriteVisitor const& v) const {
    if (!v.StartWrite(kId, m_Uid)) return;
    v.Write(cls_FieldHandle("baseCount", -1), m_BaseCount);
  }
};

// The null pointer is passed for its type alone: it tells which element type the general shape
// code is to be adjusted for. The two functions below do the same for a float map and a double
// grid.
inline cls_CollectionType sample_IntListCode() {
  return cls_CollectionTypeFix(static_cast<cls_CollectionType>(50), static_cast<int*>(nullptr));
}
inline cls_CollectionType sample_FloatMapCode() {
  return cls_CollectionTypeFix(static_cast<cls_CollectionType>(60), static_cast<float*>(nullptr));
}
inline cls_CollectionType sample_GridCode() {
  return cls_CollectionTypeFix(static_cast<cls_CollectionType>(70), static_cast<double*>(nullptr));
}

struct sample_Object : sample_Base {
  static constexpr unsigned kId = 0x7002;
  int m_Number = 42;
  cow_String m_Name = "plain";
  sample_Colour m_Colour = sample_Green;
  atr_String m_Note = "noted";
  sample_Leaf m_Part{"part"};
  cow_CountedHld<sample_Leaf> m_Shared{new sample_Leaf("shared")};
  // Each collection's identity comes before it: the read constructor fills
  // both together.
  cls_Uid m_IntsUid;
  // ReadInts sets m_IntsUid through a reference while this member is being initialised. Members
  // are built in declaration order, so a uid declared after the list would be constructed later
  // and lose what was stored in it.
  std::vector<int> m_Ints{3, -1, 4};
  cls_Uid m_WeightsUid;
  std::map<std::string, float> m_Weights{{"a", 0.5f}, {"b", 2.25f}};
  cls_Uid m_BlobUid;
  std::vector<unsigned char> m_Blob{1, 2, 3, 250};
  double m_Grid[2][3] = {{1, 2, 3}, {4, 5, 6.5}};
  // Its place after the grid does no harm, because ReadGrid runs in the constructor body, when all
  // members already exist.
  cls_Uid m_GridUid;
  float m_Pos[3] = {1.5f, -2.0f, 8.0f};
  cls_Uid m_OwnUid;

  sample_Object() : sample_Base(9) {}
  // The values passed beside the field handles differ from those of a default object, such as 0
  // against 42 and "none" against "plain", so a field that fell back to them can be told from one
  // that was read.
  explicit sample_Object(cls_ReadVisitor const& v)
      : sample_Base(cls_ReadVisitor(v)),  // the copy is the base-part visitor
        m_Number(v.Read(cls_FieldHandle("number", 0), 0)),
        m_Name(v.Read(cls_FieldHandle("name", 1), cow_String("none"))),
        m_Colour(static_cast<sample_Colour>(v.ReadEnum(cls_FieldHandle("colour", 2)))),
        m_Note(v.Read(cls_FieldHandle("note", 3), atr_String("no note"))),
        m_Part(cls_ReadVisitor(v, cls_FieldHandle("part", 4))),
        m_Shared(new sample_Leaf(cls_ReadVisitor(v, cls_FieldHandle("shared", 5)))),
        m_Ints(ReadInts(v, m_IntsUid)),
        m_Weights(ReadWeights(v, m_WeightsUid)),
        m_Blob(ReadBlob(v, m_BlobUid)) {
    ReadGrid(v);
    ReadPos(v);
    m_OwnUid = v.GetUid();
  }

  void DBWrite(cls_WriteVisitor const& v) const {
    if (!v.StartWrite(kId, m_OwnUid)) return;
    {
      // Each nested visitor sits in its own block, so it is destroyed before the next field is
      // begun.
      cls_WriteVisitor base(v, sample_Base::kId);
      sample_Base::DBWrite(base);
    }
    v.Write(cls_FieldHandle("number", 0), m_Number);
    v.Write(cls_FieldHandle("name", 1), m_Name);
    v.Write(cls_FieldHandle("colour", 2), m_Colour);
    v.Write(cls_FieldHandle("note", 3), m_Note);
    {
      cls_WriteVisitor part(v, cls_FieldHandle("part", 4), nullptr, &m_Part);
      m_Part.DBWrite(part);
    }
    {
      // The holder itself is passed along with the object's address, unlike for the part above.
      // The cast is needed because this method is const while the carrier takes a pointer to a
      // non-const holder.
      cls_WriteVisitor shared(v, cls_FieldHandle("shared", 5), cls_ToCowCarrier(const_cast<cow_CountedHld<sample_Leaf>*>(&m_Shared)),
                              m_Shared.GetPtr());
      m_Shared.GetRef().DBWrite(shared);
    }
    WriteInts(v);
    WriteWeights(v);
    {
      cls_BlobWriter blob(v, cls_FieldHandle("blob", 8), m_BlobUid);
      // The agent gets the address as an integer together with the byte count; the bytes stay
      // owned by m_Blob.
      blob.GetAgent()->Slot3(reinterpret_cast<uintptr_t>(m_Blob.data()), m_Blob.size());
    }
    WriteGrid(v);
    {
      // The coordinate has no uid here and no object address is given for it, so both pointers are
      // null.
      cls_WriteVisitor pos(v, cls_FieldHandle("pos", 10), nullptr, nullptr);
      cls_WriteFloatArray3(m_Pos, pos);
    }
  }

 private:
  // The memento decides whether the caller owns the writer, so it is deleted only when it says so.
  // The readers further down are always deleted by their caller.
  template <class W>
  static void Release(W* w) {
    if (w->NeedsDeletion()) delete w;
  }

  void WriteInts(cls_WriteVisitor const& v) const {
    cls_WriteVisitor list(v, cls_FieldHandle("ints", 6), nullptr, &m_Ints);
    if (!list.StartWrite(kListClassId, m_IntsUid)) return;
    list.CheckCollectionType(sample_IntListCode());
    // Only the type of the tag matters: it selects the int version of the writer. The same trick
    // is used for the other primitive writers and readers below.
    int tag = 0;
    cls_WriteListPrim<int>* w = list.GetMemento()->MakeWriteListPrim(&tag, 1);
    w->WriteBlock(m_Ints.data(), static_cast<int>(m_Ints.size()));
    Release(w);
  }
  void WriteWeights(cls_WriteVisitor const& v) const {
    cls_WriteVisitor map(v, cls_FieldHandle("weights", 7), nullptr, &m_Weights);
    if (!map.StartWrite(kMapClassId, m_WeightsUid)) return;
    map.CheckCollectionType(sample_FloatMapCode());
    float tag = 0;
    cls_WriteMapString2Prim<float>* w = map.GetMemento()->MakeWriteMapString2Prim(&tag);
    // The entries go out in ascending key order, since std::map iterates that way.
    for (auto const& [key, value] : m_Weights) w->Write(cow_String(key.c_str()), value);
    Release(w);
  }
  void WriteGrid(cls_WriteVisitor const& v) const {
    cls_WriteVisitor grid(v, cls_FieldHandle("grid", 9), nullptr, &m_Grid);
    if (!grid.StartWrite(kListClassId, m_GridUid)) return;
    grid.CheckCollectionType(sample_GridCode());
    double tag = 0;
    cls_WriteListPrim<double>* w = grid.GetMemento()->MakeWriteListPrim(&tag, 3);
    // Six single values go out row by row; the 3 given to the writer tells where each row ends.
    for (auto const& row : m_Grid)
      for (double x : row) w->WriteValue(x);
    Release(w);
  }

  // Returns the ints and sets uid on the side. Without a memento the list is empty, but the uid is
  // still taken from the visitor.
  static std::vector<int> ReadInts(cls_ReadVisitor const& v, cls_Uid& uid) {
    cls_ReadVisitor list(v, cls_FieldHandle("ints", 6));
    std::vector<int> out;
    if (list.GetMemento()) {
      int tag = 0;
      cls_ReadListPrim<int>* r = list.GetMemento()->MakeReadListPrim(&tag);
      out.resize(r->Size());
      // The result is not needed for a flat list, but the call keeps its place between Size and
      // ReadBlock.
      r->ValuesPerRow();
      r->ReadBlock(out.data(), static_cast<int>(out.size()));
      delete r;
    }
    uid = list.GetUid();
    return out;
  }
  static std::map<std::string, float> ReadWeights(cls_ReadVisitor const& v, cls_Uid& uid) {
    cls_ReadVisitor map(v, cls_FieldHandle("weights", 7));
    std::map<std::string, float> out;
    if (map.GetMemento()) {
      float tag = 0;
      cls_ReadMapString2Prim<float>* r = map.GetMemento()->MakeReadMapString2Prim(&tag);
      while (r->HasMore()) {
        float value = 0;
        cow_String key;
        // The value is read before the key, and both must be read in each turn to move on to the
        // next entry. If a key came twice, the later value would win.
        r->Value(value);
        r->Key(key);
        out[key.c_str()] = value;
      }
      delete r;
    }
    uid = map.GetUid();
    return out;
  }
  // The uid goes to the reader's constructor and is not assigned here, unlike in the other read
  // helpers.
  static std::vector<unsigned char> ReadBlob(cls_ReadVisitor const& v, cls_Uid& uid) {
    cls_BlobReader blob(v, cls_FieldHandle("blob", 8), uid);
    std::vector<unsigned char> out;
    if (blob.GetAgent()) {
      // The buffer must have its full size before the next call, which fills it through a raw
      // address.
      out.resize(blob.GetAgent()->Slot1());
      blob.GetAgent()->Slot4(reinterpret_cast<uintptr_t>(out.data()), out.size());
    }
    return out;
  }
  void ReadGrid(cls_ReadVisitor const& v) {
    cls_ReadVisitor grid(v, cls_FieldHandle("grid", 9));
    // Cleared first, because the member initialisers have already put sample numbers there; a
    // missing grid so reads as zeros.
    std::memset(m_Grid, 0, sizeof m_Grid);
    if (grid.GetMemento()) {
      double tag = 0;
      cls_ReadListPrim<double>* r = grid.GetMemento()->MakeReadListPrim(&tag);
      int perRow = r->ValuesPerRow();
      int n = r->Size();
      for (int i = 0; i < n && r->HasMore(); ++i) {
        double x = r->Next();
        // Value i goes to row i / 3 and column i % 3, so i = 4 lands in m_Grid[1][1]. Values past
        // the sixth, or with another row length, are read but not stored.
        if (perRow == 3 && i < 6) m_Grid[i / 3][i % 3] = x;
      }
      delete r;
    }
    m_GridUid = grid.GetUid();
  }
  void ReadPos(cls_ReadVisitor const& v) {
    cls_ReadVisitor pos(v, cls_FieldHandle("pos", 10));
    float* p = cls_ReadFloatArray(pos);
    std::memset(m_Pos, 0, sizeof m_Pos);
    // The array returned belongs to this method. When it is null the position stays at zero, and
    // delete[] of null does nothing.
    if (p) std::memcpy(m_Pos, p, sizeof m_Pos);
    delete[] p;
  }
};

#endif
