/*
 * Lets a test run a persistent class's write and read paths against a tree of fake_Record nodes
 * held in memory. A test makes a fake_Store, lays a fake_MementoWrite over a record such as
 * m_Root, and can then lay a fake_MementoRead over the same record. On the way in, fake_ToValue
 * turns values into a variant that remembers their exact type; fake_FromValue is its strict
 * inverse. Mementos, writers and agents hold plain references to the store and to their record, so
 * both must outlive them. Ownership is settled by asking: a false result from Answer registers the
 * object with the store, while one that answers true, or is never asked, is not registered.
 */
#ifndef TESTS_SUPPORT_FAKE_BACKEND_H
#define TESTS_SUPPORT_FAKE_BACKEND_H

// A recording in-memory storage back end for tests of persistent classes.
// Every memento, collection writer and reader and agent it hands out logs
// each call with its arguments into its store, keeps what is written in
// in-memory records and reads them back. Objects answer NeedsDeletion as
// the store's m_NeedsDeletion says when they are made; an object that
// answered false is the store's, which deletes it when it goes. m_Live
// counts the objects alive, so a test sees leaks and lost objects.
//
// fake_MementoWriteNoop and fake_MementoReadNoop implement every pure
// operation with nothing (null results), so a fake overrides only what it
// records. Overloaded families (Write, Read, MakeWriteListPrim, ...) are
// brought in with using-declarations where a fake overrides only some.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cls/cls_Agent.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"
#include "cls/cls_ReadCollection.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cow/cow_String.h"

// The alternative in use is part of the recorded data: an unsigned 7 and an int 7 are different
// values and format as "u:7" and "i:7". A default-made value holds the first alternative, an empty
// std::string.
typedef std::variant<std::string, double, float, unsigned int, int, unsigned short, short, unsigned char, char, bool>
    fake_Value;

// "s:text", "d:1.5", "f:2.5", "u:7", "i:-3", "us:", "sh:", "uc:", "c:", "b:1".
std::string fake_Format(fake_Value const& value);

// Relies on T being itself one of the alternatives, so that the variant picks exactly T and the
// type survives the round trip.
template <class T>
fake_Value fake_ToValue(T const& v) {
  return fake_Value(v);
}
// A non-template overload, so it wins over the template for cow_String, which is not an
// alternative of the variant. The length is passed along, so text with a zero byte inside is
// stored whole.
inline fake_Value fake_ToValue(cow_String const& v) { return fake_Value(std::string(v.c_str(), v.Length())); }

// Succeeds only when the stored alternative is exactly T; there is no numeric conversion. A value
// stored as int 7 and asked for as unsigned int gives false and leaves out untouched, so a caller
// can load out with a default beforehand.
template <class T>
bool fake_FromValue(fake_Value const& v, T& out) {
  if (T const* p = std::get_if<T>(&v)) {
    out = *p;
    return true;
  }
  return false;
}
// Strings need their own overload because they are stored as std::string; any other stored type
// gives false and leaves out as it was.
inline bool fake_FromValue(fake_Value const& v, cow_String& out) {
  if (std::string const* p = std::get_if<std::string>(&v)) {
    // The size is passed explicitly so that the text does not end at an inner zero byte. It has to
    // fit in int32_t.
    out = cow_String(p->c_str(), static_cast<int32_t>(p->size()));
    return true;
  }
  return false;
}

// One stored object, base part or collection.
struct fake_Record {
  unsigned m_ClassId = 0;
  // Unset until a uid is recorded, which keeps "no uid" apart from every uid value.
  std::optional<cls_Uid> m_Uid;
  // Keyed by field name, one value for each name; fake_MementoWrite::Put fills it.
  std::map<std::string, fake_Value> m_Values;
  // Held apart from m_Values, so an enum and a plain value can have entries under the same name.
  std::map<std::string, int> m_Enums;
  // Children sit behind unique_ptr, so each record keeps its address while the containers around
  // it grow. The mementos and writers depend on this, since they hold references to records.
  std::map<std::string, std::unique_ptr<fake_Record>> m_Children;
  // A pointer because a record cannot contain itself by value; null when there is no base part.
  std::unique_ptr<fake_Record> m_Base;
  // Taken from the latest MakeWriteListPrim call on this record; zero if there was none.
  int m_ValuesPerRow = 0;
  std::vector<fake_Value> m_List;
  // A vector of pairs and not a std::map, so a test sees the entries in the order written, and a
  // key written twice shows up twice.
  std::vector<std::pair<fake_Value, fake_Value>> m_Map;
  std::vector<std::pair<fake_Value, std::unique_ptr<fake_Record>>> m_Objects;
  std::vector<unsigned char> m_Blob;
};

// Declared ahead because the two classes need each other: the store keeps pointers to tracked
// objects, and fake_Tracked uses the store's members inline.
class fake_Tracked;

// The state shared by all fakes of one test: the log, the live count, the record tree and the
// objects waiting to be deleted. Tracked objects write to m_Live and m_Log in their destructors,
// so the kept ones must be deleted while those members still exist.
class fake_Store {
 public:
  fake_Store();
  ~fake_Store();
  // Not copyable: tracked objects refer to this very store, and a copy of m_Kept would delete the
  // same objects a second time.
  fake_Store(fake_Store const&) = delete;
  fake_Store& operator=(fake_Store const&) = delete;

  void Log(std::string line) { m_Log.push_back(std::move(line)); }
  // "u1", "u2", ... in order of first sight.
  std::string UidName(cls_Uid const& uid);
  std::string Field(cls_FieldHandle const& field) const;
  // One counter serves every kind and is raised before use, so numbers are unique across kinds: a
  // first memento is "mw1" and a list writer made next is "lw2", not "lw1". Creating one more
  // object in a test shifts all later names in the expected log.
  std::string NewName(char const* kind) { return kind + std::to_string(++m_Serial); }
  // Being a set, m_Kept holds an object once however often it answers false, so it is not deleted
  // twice.
  void Keep(fake_Tracked* object) { m_Kept.insert(object); }
  // Deletes what the store kept.
  void DropKept();

  std::vector<std::string> m_Log;
  int m_Live = 0;
  // Copied into each object at construction. Changing it later affects only objects made
  // afterwards; use SetNeedsDeletion for one that already exists.
  bool m_NeedsDeletion = true;
  cow_String m_DbId;
  // The top of the record tree. It lives inside the store, so references to it stay good as long
  // as the store does.
  fake_Record m_Root;

 private:
  // Keyed by the catalog entry's address, so a name follows the identity of the entry.
  std::map<cls_UidCatalogEntry const*, std::string> m_UidNames;
  std::set<fake_Tracked*> m_Kept;
  int m_Serial = 0;
  // Counted apart from m_Serial, so creating mementos or writers does not shift the "u<n>" names.
  int m_UidSerial = 0;
};

// Counts itself alive in its store and answers NeedsDeletion as set.
class fake_Tracked {
 public:
  // Takes the next serial number at once, so names follow the order of construction. Construction
  // itself is not logged here; the makers log the new name afterwards.
  fake_Tracked(fake_Store& store, char const* kind)
      : m_Store(store), m_Name(store.NewName(kind)), m_NeedsDeletion(store.m_NeedsDeletion) {
    ++m_Store.m_Live;
  }
  // Virtual because the store knows its kept objects only as fake_Tracked pointers, while the real
  // objects also derive from an interface class. Deleting one through this base has to run the
  // full destructor.
  virtual ~fake_Tracked() {
    --m_Store.m_Live;
    m_Store.Log(m_Name + ".~");
  }
  fake_Tracked(fake_Tracked const&) = delete;
  fake_Tracked& operator=(fake_Tracked const&) = delete;

  std::string const& Name() const { return m_Name; }
  // Logs a line such as "mw1.NeedsDeletion -> 0" and returns the flag. A false answer has a side
  // effect: it hands this object to the store, so the caller must not delete it. A true answer
  // leaves the deletion to the caller. The parameter what lets another yes-or-no question share
  // the same logic under its own name in the log.
  bool Answer(char const* what = "NeedsDeletion") {
    m_Store.Log(m_Name + "." + what + " -> " + (m_NeedsDeletion ? "1" : "0"));
    if (!m_NeedsDeletion) m_Store.Keep(this);
    return m_NeedsDeletion;
  }
  // Set this before the object is first asked. Once it has answered false the store holds it, and
  // a later true would give it a second owner.
  void SetNeedsDeletion(bool v) { m_NeedsDeletion = v; }

 protected:
  fake_Store& m_Store;
  std::string m_Name;
  bool m_NeedsDeletion;
};

// Calls that end here leave no line in the log and no data in a record. A null result with nothing
// logged therefore means that the fake in use does not override that operation.
class fake_MementoWriteNoop : public cls_MementoWrite {
 public:
  int FieldIsPresent(cls_FieldHandle const&) override { return 0; }
  cls_MementoWrite* MakeWriteObjWithPtr(cls_FieldHandle const&, unsigned, cls_Uid const&, void const*) override {
    return nullptr;
  }
  cls_MementoWrite* MakeWriteObj(cls_FieldHandle const&, unsigned, cls_Uid const&, Holder const*) override {
    return nullptr;
  }
  cls_MementoWrite* MakeBaseWriteObj(unsigned, cls_Uid const&) override { return nullptr; }
  void WriteNull(cls_FieldHandle const&) override {}
  void Write(cls_FieldHandle const&, cow_String const&) override {}
  void Write(cls_FieldHandle const&, double const&) override {}
  void Write(cls_FieldHandle const&, float const&) override {}
  void Write(cls_FieldHandle const&, unsigned int const&) override {}
  void Write(cls_FieldHandle const&, int const&) override {}
  void Write(cls_FieldHandle const&, unsigned short const&) override {}
  void Write(cls_FieldHandle const&, short const&) override {}
  void Write(cls_FieldHandle const&, unsigned char const&) override {}
  void Write(cls_FieldHandle const&, char const&) override {}
  void Write(cls_FieldHandle const&, bool const&) override {}
  void WriteEnum(cls_FieldHandle const&, int const&) override {}
  cls_WriteListObj* MakeWriteListObj(int) override { return nullptr; }
  cls_WriteMapInt2Obj* MakeWriteMapInt2Obj() override { return nullptr; }
  void* Slot20() override { return nullptr; }
  cls_WriteMapString2Obj* MakeWriteMapString2Obj() override { return nullptr; }
  // The pointer parameters of the Make families only pick the overload for an element type; they
  // are ignored here, as are the counts.
  cls_WriteListPrim<bool>* MakeWriteListPrim(bool*, int) override { return nullptr; }
  cls_WriteListPrim<cow_String>* MakeWriteListPrim(cow_String*, int) override { return nullptr; }
  cls_WriteListPrim<float>* MakeWriteListPrim(float*, int) override { return nullptr; }
  cls_WriteListPrim<double>* MakeWriteListPrim(double*, int) override { return nullptr; }
  cls_WriteListPrim<unsigned int>* MakeWriteListPrim(unsigned int*, int) override { return nullptr; }
  cls_WriteListPrim<int>* MakeWriteListPrim(int*, int) override { return nullptr; }
  cls_WriteMapInt2Prim<unsigned int>* MakeWriteMapInt2Prim(unsigned int*) override { return nullptr; }
  cls_WriteMapInt2Prim<cow_String>* MakeWriteMapInt2Prim(cow_String*) override { return nullptr; }
  cls_WriteMapInt2Prim<int>* MakeWriteMapInt2Prim(int*) override { return nullptr; }
  cls_WriteMapInt2Prim<float>* MakeWriteMapInt2Prim(float*) override { return nullptr; }
  cls_WriteMapInt2Prim<double>* MakeWriteMapInt2Prim(double*) override { return nullptr; }
  void* Slot33(uintptr_t) override { return nullptr; }
  void* Slot34(uintptr_t) override { return nullptr; }
  void* Slot35(uintptr_t) override { return nullptr; }
  void* Slot36(uintptr_t) override { return nullptr; }
  void* Slot37(uintptr_t) override { return nullptr; }
  void* Slot38(uintptr_t) override { return nullptr; }
  cls_WriteMapString2Prim<unsigned int>* MakeWriteMapString2Prim(unsigned int*) override { return nullptr; }
  cls_WriteMapString2Prim<cow_String>* MakeWriteMapString2Prim(cow_String*) override { return nullptr; }
  cls_WriteMapString2Prim<int>* MakeWriteMapString2Prim(int*) override { return nullptr; }
  cls_WriteMapString2Prim<float>* MakeWriteMapString2Prim(float*) override { return nullptr; }
  cls_WriteMapString2Prim<double>* MakeWriteMapString2Prim(double*) override { return nullptr; }
  void* Slot44() override { return nullptr; }
  void* Slot45() override { return nullptr; }
  void* Slot46() override { return nullptr; }
  cls_AgentListPrim<bool>* MakeAgentListPrim(bool*, int) override { return nullptr; }
  cls_AgentListPrim<double>* MakeAgentListPrim(double*, int) override { return nullptr; }
  cls_AgentListPrim<float>* MakeAgentListPrim(float*, int) override { return nullptr; }
  cls_AgentListPrim<int>* MakeAgentListPrim(int*, int) override { return nullptr; }
  cls_AgentListPrim<cow_String>* MakeAgentListPrim(cow_String*, int) override { return nullptr; }
  void* Slot52(uintptr_t) override { return nullptr; }
  cls_AgentBlob* MakeAgentBlob() override { return nullptr; }
  void CheckCollectionType(cls_CollectionType, cow_String const&) override {}
};

// Behaves like a record with nothing in it: no field is present, and each typed Read hands back
// the default it was given.
class fake_MementoReadNoop : public cls_MementoRead {
 public:
  cow_String const& DbId() override { return m_Empty; }
  cls_Uid const& GetUid() override { return m_Uid; }
  int FieldIsPresent(cls_FieldHandle const&) override { return 0; }
  int DataIsPresent(cls_FieldHandle const&) override { return 0; }
  void* Slot6() override { return nullptr; }
  cls_MementoRead* MakeReadObj(cls_FieldHandle const&) override { return nullptr; }
  cls_MementoRead* MakeBaseReadObj() override { return nullptr; }
  // The default comes back unchanged, so a class loading through this base ends up with its own
  // defaults.
  cow_String Read(cls_FieldHandle const&, cow_String const& d) override { return d; }
  double Read(cls_FieldHandle const&, double const& d) override { return d; }
  float Read(cls_FieldHandle const&, float const& d) override { return d; }
  unsigned int Read(cls_FieldHandle const&, unsigned int const& d) override { return d; }
  int Read(cls_FieldHandle const&, int const& d) override { return d; }
  unsigned short Read(cls_FieldHandle const&, unsigned short const& d) override { return d; }
  short Read(cls_FieldHandle const&, short const& d) override { return d; }
  unsigned char Read(cls_FieldHandle const&, unsigned char const& d) override { return d; }
  char Read(cls_FieldHandle const&, char const& d) override { return d; }
  bool Read(cls_FieldHandle const&, bool const& d) override { return d; }
  int ReadEnum(cls_FieldHandle const&) override { return 0; }
  void* Slot20() override { return nullptr; }
  void* Slot21() override { return nullptr; }
  cls_ReadListObj* MakeReadListObj() override { return nullptr; }
  cls_ReadMapInt2Obj* MakeReadMapInt2Obj() override { return nullptr; }
  void* Slot24() override { return nullptr; }
  cls_ReadMapString2Obj* MakeReadMapString2Obj() override { return nullptr; }
  cls_ReadListPrim<bool>* MakeReadListPrim(bool*) override { return nullptr; }
  cls_ReadListPrim<cow_String>* MakeReadListPrim(cow_String*) override { return nullptr; }
  cls_ReadListPrim<float>* MakeReadListPrim(float*) override { return nullptr; }
  cls_ReadListPrim<double>* MakeReadListPrim(double*) override { return nullptr; }
  cls_ReadListPrim<unsigned int>* MakeReadListPrim(unsigned int*) override { return nullptr; }
  cls_ReadListPrim<int>* MakeReadListPrim(int*) override { return nullptr; }
  cls_ReadMapInt2Prim<unsigned int>* MakeReadMapInt2Prim(unsigned int*) override { return nullptr; }
  cls_ReadMapInt2Prim<cow_String>* MakeReadMapInt2Prim(cow_String*) override { return nullptr; }
  cls_ReadMapInt2Prim<int>* MakeReadMapInt2Prim(int*) override { return nullptr; }
  cls_ReadMapInt2Prim<float>* MakeReadMapInt2Prim(float*) override { return nullptr; }
  cls_ReadMapInt2Prim<double>* MakeReadMapInt2Prim(double*) override { return nullptr; }
  void* Slot37(uintptr_t) override { return nullptr; }
  void* Slot38(uintptr_t) override { return nullptr; }
  void* Slot39(uintptr_t) override { return nullptr; }
  void* Slot40(uintptr_t) override { return nullptr; }
  void* Slot41(uintptr_t) override { return nullptr; }
  void* Slot42(uintptr_t) override { return nullptr; }
  cls_ReadMapString2Prim<unsigned int>* MakeReadMapString2Prim(unsigned int*) override { return nullptr; }
  cls_ReadMapString2Prim<cow_String>* MakeReadMapString2Prim(cow_String*) override { return nullptr; }
  cls_ReadMapString2Prim<int>* MakeReadMapString2Prim(int*) override { return nullptr; }
  cls_ReadMapString2Prim<float>* MakeReadMapString2Prim(float*) override { return nullptr; }
  cls_ReadMapString2Prim<double>* MakeReadMapString2Prim(double*) override { return nullptr; }
  void* Slot48() override { return nullptr; }
  void* Slot49() override { return nullptr; }
  void* Slot50() override { return nullptr; }
  cls_AgentListPrim<bool>* GetAgentListPrim(bool*) override { return nullptr; }
  cls_AgentListPrim<double>* GetAgentListPrim(double*) override { return nullptr; }
  cls_AgentListPrim<float>* GetAgentListPrim(float*) override { return nullptr; }
  cls_AgentListPrim<int>* GetAgentListPrim(int*) override { return nullptr; }
  cls_AgentListPrim<cow_String>* GetAgentListPrim(cow_String*) override { return nullptr; }
  void* Slot56(uintptr_t) override { return nullptr; }
  cls_AgentBlob* GetAgentBlob() override { return nullptr; }
  void* Slot58() override { return nullptr; }

 private:
  // DbId and GetUid return references, so the values need storage that lasts as long as the
  // memento; a temporary would dangle.
  cow_String m_Empty;
  cls_Uid m_Uid;
};

// Appends values to a record's list.
template <class T>
class fake_WriteListPrim : public cls_WriteListPrim<T>, public fake_Tracked {
 public:
  fake_WriteListPrim(fake_Store& store, fake_Record& record) : fake_Tracked(store, "lw"), m_Record(record) {}
  // Answer is not const because it may pass this object to the store as a mutable pointer. The
  // cast is valid since the makers create the writers as non-const objects with new.
  bool NeedsDeletion() const override { return const_cast<fake_WriteListPrim*>(this)->Answer(); }
  // Stores the values one by one and logs the whole block as a single line. Three ints give
  // "lw2.WriteBlock(3, i:1, i:2, i:3)"; a count of zero stores nothing and logs
  // "lw2.WriteBlock(0)".
  void WriteBlock(T const* values, int count) override {
    std::string line = m_Name + ".WriteBlock(" + std::to_string(count);
    for (int i = 0; i < count; ++i) {
      m_Record.m_List.push_back(fake_ToValue(values[i]));
      // Formats the element just stored and not the argument, so the log shows what the record
      // really holds.
      line += ", " + fake_Format(m_Record.m_List.back());
    }
    m_Store.Log(line + ")");
  }
  void WriteValue(T const& value) override {
    m_Record.m_List.push_back(fake_ToValue(value));
    m_Store.Log(m_Name + ".WriteValue(" + fake_Format(m_Record.m_List.back()) + ")");
  }

 private:
  // Writing only ever appends, so a second writer over the same record continues the list that is
  // already there.
  fake_Record& m_Record;
};

// Appends entries to a record's map; Key is the key type.
template <class Base, class Key, class T>
class fake_WriteMapPrim : public Base, public fake_Tracked {
 public:
  fake_WriteMapPrim(fake_Store& store, fake_Record& record) : fake_Tracked(store, "pw"), m_Record(record) {}
  bool NeedsDeletion() const override { return const_cast<fake_WriteMapPrim*>(this)->Answer(); }
  // Adds an entry without looking for the key, so a repeated key does not replace the earlier one.
  // Key 4 with value 2.5f logs as "pw3.Write(i:4, f:2.5)".
  void Write(Key const& key, T const& value) override {
    m_Record.m_Map.emplace_back(fake_ToValue(key), fake_ToValue(value));
    m_Store.Log(m_Name + ".Write(" + fake_Format(m_Record.m_Map.back().first) + ", " +
                fake_Format(m_Record.m_Map.back().second) + ")");
  }

 private:
  fake_Record& m_Record;
};
// The two aliases share one implementation and differ in the interface they implement and in the
// key type: int here, cow_String below.
template <class T>
using fake_WriteMapInt2Prim = fake_WriteMapPrim<cls_WriteMapInt2Prim<T>, int, T>;
template <class T>
using fake_WriteMapString2Prim = fake_WriteMapPrim<cls_WriteMapString2Prim<T>, cow_String, T>;

// Writes into one record; every call is logged.
class fake_MementoWrite : public fake_MementoWriteNoop, public fake_Tracked {
 public:
  // A memento over record, named "mw<n>".
  fake_MementoWrite(fake_Store& store, fake_Record& record);

  using fake_MementoWriteNoop::MakeWriteListPrim;
  using fake_MementoWriteNoop::MakeWriteMapInt2Prim;
  using fake_MementoWriteNoop::MakeWriteMapString2Prim;

  bool NeedsDeletion() override { return Answer(); }
  int FieldIsPresent(cls_FieldHandle const& field) override;
  cls_MementoWrite* MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                        void const* object) override;
  cls_MementoWrite* MakeWriteObj(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                 Holder const* holder) override;
  cls_MementoWrite* MakeBaseWriteObj(unsigned baseClassId, cls_Uid const& uid) override;
  // All ten Write overloads are overridden and go through Put, so the static type of the argument
  // decides which alternative is stored.
  void Write(cls_FieldHandle const& f, cow_String const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, double const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, float const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, unsigned int const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, int const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, unsigned short const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, short const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, unsigned char const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, char const& v) override { Put(f, v); }
  void Write(cls_FieldHandle const& f, bool const& v) override { Put(f, v); }
  void WriteEnum(cls_FieldHandle const& field, int const& value) override;
  cls_WriteMapString2Obj* MakeWriteMapString2Obj() override;
  cls_WriteListObj* MakeWriteListObj(int count) override;
  // The unnamed pointer is a type tag that is not dereferenced, so null will do. There is no bool
  // version among these overrides; a bool list falls through to the no-op base and gets null.
  cls_WriteListPrim<cow_String>* MakeWriteListPrim(cow_String*, int perRow) override { return List<cow_String>(perRow); }
  cls_WriteListPrim<float>* MakeWriteListPrim(float*, int perRow) override { return List<float>(perRow); }
  cls_WriteListPrim<double>* MakeWriteListPrim(double*, int perRow) override { return List<double>(perRow); }
  cls_WriteListPrim<unsigned int>* MakeWriteListPrim(unsigned int*, int perRow) override {
    return List<unsigned int>(perRow);
  }
  cls_WriteListPrim<int>* MakeWriteListPrim(int*, int perRow) override { return List<int>(perRow); }
  // Of the maps with int keys only the int-valued one is recorded; the other value types get null
  // from the no-op base.
  cls_WriteMapInt2Prim<int>* MakeWriteMapInt2Prim(int*) override;
  // Maps with string keys are recorded for unsigned int, cow_String and float values. The int and
  // double versions return null from the no-op base.
  cls_WriteMapString2Prim<unsigned int>* MakeWriteMapString2Prim(unsigned int*) override {
    return StringMap<unsigned int>();
  }
  cls_WriteMapString2Prim<cow_String>* MakeWriteMapString2Prim(cow_String*) override {
    return StringMap<cow_String>();
  }
  cls_WriteMapString2Prim<float>* MakeWriteMapString2Prim(float*) override { return StringMap<float>(); }
  cls_AgentListPrim<bool>* MakeAgentListPrim(bool*, int count) override { return Agent<bool>(count); }
  cls_AgentListPrim<double>* MakeAgentListPrim(double*, int count) override { return Agent<double>(count); }
  cls_AgentListPrim<float>* MakeAgentListPrim(float*, int count) override { return Agent<float>(count); }
  cls_AgentListPrim<int>* MakeAgentListPrim(int*, int count) override { return Agent<int>(count); }
  cls_AgentListPrim<cow_String>* MakeAgentListPrim(cow_String*, int count) override {
    return Agent<cow_String>(count);
  }
  cls_AgentBlob* MakeAgentBlob() override;
  void CheckCollectionType(cls_CollectionType expected, cow_String const& fieldName) override;
  // The shared pointer brackets leave a trace only in the log; the record does not change.
  void StartSharedPtrOutput() override { m_Store.Log(m_Name + ".StartSharedPtrOutput"); }
  void EndSharedPtrOutput() override { m_Store.Log(m_Name + ".EndSharedPtrOutput"); }

  // Gives a mutable record even from a const memento, because the memento only refers to it.
  fake_Record& GetRecord() const { return m_Record; }

 private:
  // The common path of the Write overloads: convert once, then log and store that same value.
  template <class T>
  void Put(cls_FieldHandle const& field, T const& value) {
    fake_Value v = fake_ToValue(value);
    m_Store.Log(m_Name + ".Write(" + m_Store.Field(field) + ", " + fake_Format(v) + ")");
    // A second write to the same field replaces the first, type included: int 3 followed by double
    // 1.5 leaves only the double. The log still shows both calls.
    m_Record.m_Values[field.GetName().c_str()] = v;
  }
  // Makes a writer that appends to this memento's own record, not to a child, so one record serves
  // one list at a time. The caller gets a raw pointer and has to ask NeedsDeletion to learn
  // whether to delete it.
  template <class T>
  cls_WriteListPrim<T>* List(int perRow) {
    m_Record.m_ValuesPerRow = perRow;
    auto* w = new fake_WriteListPrim<T>(m_Store, m_Record);
    // Formatting a default T and keeping two characters yields the type prefix. An int list with
    // perRow 4 logs "lw2 = mw1.MakeWriteListPrim(i:4)", where 4 is the row size and not an
    // element.
    m_Store.Log(w->Name() + " = " + m_Name + ".MakeWriteListPrim(" + fake_Format(fake_ToValue(T())).substr(0, 2) +
                std::to_string(perRow) + ")");
    return w;
  }
  // Like List, but the entries go to the record's m_Map and there is no row size to note.
  template <class T>
  cls_WriteMapString2Prim<T>* StringMap() {
    auto* w = new fake_WriteMapString2Prim<T>(m_Store, m_Record);
    m_Store.Log(w->Name() + " = " + m_Name + ".MakeWriteMapString2Prim(" +
                fake_Format(fake_ToValue(T())).substr(0, 2) + ")");
    return w;
  }
  cls_MementoWrite* Child(std::string const& call, cls_FieldHandle const& field, unsigned classId,
                          cls_Uid const& uid);
  // Only declared here although the inline overrides above call it, so the source that defines it
  // has to supply the instantiations for those five types.
  template <class T>
  cls_AgentListPrim<T>* Agent(int count);

  // The same record is passed on to the writers made by List and StringMap, so it has to outlive
  // them too.
  fake_Record& m_Record;
};

// Reads one record; every call is logged.
class fake_MementoRead : public fake_MementoReadNoop, public fake_Tracked {
 public:
  fake_MementoRead(fake_Store& store, fake_Record const& record);

  using fake_MementoReadNoop::GetAgentListPrim;
  using fake_MementoReadNoop::MakeReadListPrim;
  using fake_MementoReadNoop::MakeReadMapString2Prim;
  using fake_MementoReadNoop::Read;

  bool NeedsDeletion() override { return Answer(); }
  cow_String const& DbId() override;
  cls_Uid const& GetUid() override;
  int FieldIsPresent(cls_FieldHandle const& field) override;
  int DataIsPresent(cls_FieldHandle const& field) override;
  cls_MementoRead* MakeReadObj(cls_FieldHandle const& field) override;
  cls_MementoRead* MakeBaseReadObj() override;
  // Six types are read from the record. For unsigned short, short, unsigned char and char the
  // no-op base answers, so those reads return the caller's default whatever the record holds, and
  // log nothing.
  cow_String Read(cls_FieldHandle const& f, cow_String const& d) override { return Get(f, d); }
  double Read(cls_FieldHandle const& f, double const& d) override { return Get(f, d); }
  float Read(cls_FieldHandle const& f, float const& d) override { return Get(f, d); }
  unsigned int Read(cls_FieldHandle const& f, unsigned int const& d) override { return Get(f, d); }
  int Read(cls_FieldHandle const& f, int const& d) override { return Get(f, d); }
  bool Read(cls_FieldHandle const& f, bool const& d) override { return Get(f, d); }
  int ReadEnum(cls_FieldHandle const& field) override;
  cls_ReadMapString2Obj* MakeReadMapString2Obj() override;
  // As on the writing side, there is no bool version here, so asking for a bool list reader gives
  // null.
  cls_ReadListPrim<cow_String>* MakeReadListPrim(cow_String* tag) override;
  cls_ReadListPrim<float>* MakeReadListPrim(float* tag) override;
  cls_ReadListPrim<double>* MakeReadListPrim(double* tag) override;
  cls_ReadListPrim<unsigned int>* MakeReadListPrim(unsigned int* tag) override;
  cls_ReadListPrim<int>* MakeReadListPrim(int* tag) override;
  // Covers the same three value types as the string map writers; int and double get null.
  cls_ReadMapString2Prim<unsigned int>* MakeReadMapString2Prim(unsigned int* tag) override;
  cls_ReadMapString2Prim<cow_String>* MakeReadMapString2Prim(cow_String* tag) override;
  cls_ReadMapString2Prim<float>* MakeReadMapString2Prim(float* tag) override;
  cls_AgentListPrim<bool>* GetAgentListPrim(bool*) override { return Agent<bool>(); }
  cls_AgentListPrim<double>* GetAgentListPrim(double*) override { return Agent<double>(); }
  cls_AgentListPrim<float>* GetAgentListPrim(float*) override { return Agent<float>(); }
  cls_AgentListPrim<int>* GetAgentListPrim(int*) override { return Agent<int>(); }
  cls_AgentListPrim<cow_String>* GetAgentListPrim(cow_String*) override { return Agent<cow_String>(); }
  cls_AgentBlob* GetAgentBlob() override;

 private:
  template <class T>
  T Get(cls_FieldHandle const& field, T const& def);
  template <class T>
  cls_AgentListPrim<T>* Agent();

  // Const, so reading through this reference cannot change what was written, and several readers
  // can look at one record.
  fake_Record const& m_Record;
};

// An in-memory store of one persistent array of T (int, float, double,
// bool or cow_String) in a record's list; every call is logged. m_Stale,
// m_ReadOnly and m_ReadLimit (most elements one ReadBlock fetches, -1 for
// no limit) shape what the array sees.
template <class T>
class fake_AgentListPrim : public cls_AgentListPrim<T>, public fake_Tracked {
 public:
  fake_AgentListPrim(fake_Store& store, fake_Record& record);
  int Size() override;
  int SizeAtAttach() override;
  bool IsStale() override;
  void EndFlush() override;
  void WriteBlock(int start, int count, T const* values) override;
  int ReadBlock(int start, int count, T* buffer) override;
  void Attach() override;
  void Detach() override;
  bool IsShared() override;
  int IsReadOnly() override;
  void SetOwner(cls_PC* owner) override;

  // These members are public so that a test can set the conditions on an agent directly, before or
  // between the calls of the array under test.
  int m_Attached = 0;
  bool m_Stale = false;
  int m_ReadOnly = 0;
  int m_ReadLimit = -1;
  // Not owned: the class has no destructor of its own that would delete it.
  cls_PC* m_Owner = nullptr;

 private:
  fake_Record& m_Record;
};

// The member functions are not defined in this header, so they are instantiated elsewhere for
// exactly these five types, the same five that the agent makers offer. A further element type
// needs a line here and a matching instantiation.
extern template class fake_AgentListPrim<int>;
extern template class fake_AgentListPrim<float>;
extern template class fake_AgentListPrim<double>;
extern template class fake_AgentListPrim<bool>;
extern template class fake_AgentListPrim<cow_String>;

// A blob's bytes: Slot3(address, count) appends count bytes from address;
// Slot4(address, count) copies the first count bytes out; Slot1 is the
// byte count.
class fake_AgentBlob : public cls_AgentBlob, public fake_Tracked {
 public:
  fake_AgentBlob(fake_Store& store, fake_Record& record);
  uint64_t Slot1() override;
  // This slot and Slot5 to Slot10 accept the call and do nothing; they are not even logged.
  void Slot2(uintptr_t) override {}
  // Addresses travel as integers, so the compiler checks nothing: the caller must pass a real
  // address with count readable bytes here, and count writable bytes for Slot4.
  void Slot3(uintptr_t address, uintptr_t count) override;
  void Slot4(uintptr_t address, uintptr_t count) override;
  void Slot5(uintptr_t, uintptr_t) override {}
  void Slot6(uintptr_t, uintptr_t) override {}
  void Slot7(uintptr_t, uintptr_t) override {}
  void Slot8(uintptr_t, uintptr_t) override {}
  void Slot9(uintptr_t, uintptr_t) override {}
  void Slot10(uintptr_t, uintptr_t) override {}
  bool NeedsDeletion() const override { return const_cast<fake_AgentBlob*>(this)->Answer(); }

 private:
  // Mutable because Slot3 adds bytes to the record. The agent holds no data of its own, so a later
  // agent over the same record sees the same blob.
  fake_Record& m_Record;
};

#endif
