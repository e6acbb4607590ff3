/*
 * Keeps persisted objects in memory as a tree of fake_Record and logs the calls made on it as
 * text, so a test can check both the stored data and the order of calls. Write mementos and their
 * collection writers fill the records; read mementos and their readers walk the same records and
 * hand the values back. The handles share one fake_Store, which holds the log, the names given to
 * uids and the handles it has to delete itself. Handles refer to records and store by reference,
 * so both must outlive them.
 */
#include "fake_backend.h"

#include <cstdio>
#include <cstring>

namespace {

// Derives from a set of lambdas and brings their call operators into one overload set, so
// std::visit picks the lambda whose parameter type fits the held alternative.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
// Lets Overload{...} work out its bases from the lambdas, whose types cannot be written by hand.
// Before C++20 an aggregate gets no such guide by itself.
template <class... F>
Overload(F...) -> Overload<F...>;

std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", v);
  return buf;
}

// "%g" keeps six significant digits: 0.1f is logged as "0.1" and 1234567 as "1.23457e+06". Values
// that differ only beyond that look the same in the log.
std::string Text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Hands out the entries of a record's object collection.
class fake_WriteObjects : public fake_Tracked {
 public:
  fake_WriteObjects(fake_Store& store, fake_Record& record) : fake_Tracked(store, "ow"), m_Record(record) {}

  // Appends without looking for the key, so a repeated key gives a second entry. The record sits
  // behind a unique_ptr, which keeps the memento's reference to it valid while the collection
  // grows.
  cls_MementoWrite* Entry(fake_Value const& key, unsigned classId, cls_Uid const& uid, char const* call) {
    m_Record.m_Objects.emplace_back(key, std::make_unique<fake_Record>());
    fake_Record& r = *m_Record.m_Objects.back().second;
    r.m_ClassId = classId;
    r.m_Uid = uid;
    auto* m = new fake_MementoWrite(m_Store, r);
    m_Store.Log(m->Name() + " = " + m_Name + "." + call + "(" + fake_Format(key) + ", " + Hex(classId) + ", " +
                m_Store.UidName(uid) + ")");
    return m;
  }
  // Leaves a line in the log but no entry in the record, so a later reader does not meet the null.
  void Null(fake_Value const& key, unsigned classId) {
    m_Store.Log(m_Name + ".WriteNull(" + fake_Format(key) + ", " + Hex(classId) + ")");
  }

 private:
  fake_Record& m_Record;
};

class fake_WriteMapString2Obj : public cls_WriteMapString2Obj, public fake_WriteObjects {
 public:
  using fake_WriteObjects::fake_WriteObjects;
  // The cast lets a const override call Answer(). It is well defined because these objects are
  // created non-const with new; the other NeedsDeletion overrides rely on the same.
  bool NeedsDeletion() const override { return const_cast<fake_WriteMapString2Obj*>(this)->Answer(); }
  cls_MementoWrite* MakeWriteObj(cow_String const& key, unsigned classId, cls_Uid const& uid) override {
    return Entry(fake_ToValue(key), classId, uid, "MakeWriteObj");
  }
  void WriteNull(cow_String const& key, unsigned classId) override { Null(fake_ToValue(key), classId); }
};

// Stores its elements in the same m_Objects collection as the map writer, making up the keys
// itself by counting from 0.
class fake_WriteListObj : public cls_WriteListObj, public fake_WriteObjects {
 public:
  using fake_WriteObjects::fake_WriteObjects;
  bool NeedsDeletion() const override { return const_cast<fake_WriteListObj*>(this)->Answer(); }
  cls_MementoWrite* MakeWriteObj(unsigned classId, cls_Uid const& uid) override {
    return Entry(fake_Value(m_Next++), classId, uid, "MakeWriteObj");
  }
  // Records the address it is given, then takes the base's way.
  cls_MementoWrite* MakeWriteObjWithPtr(unsigned classId, cls_Uid const& uid, void const* object) override {
    m_Store.Log(m_Name + ".MakeWriteObjWithPtr(" + (object ? "obj" : "null") + ")");
    return cls_WriteListObj::MakeWriteObjWithPtr(classId, uid, object);
  }
  // A null uses up a position too: object, null, object leaves entries with the keys 0 and 2.
  void WriteNull(unsigned classId) override { Null(fake_Value(m_Next++), classId); }

 private:
  int m_Next = 0;
};

// A forward cursor over the record's list. Next and ReadBlock advance the same m_At, so mixing
// them continues where the other stopped.
template <class T>
class fake_ReadListPrim : public cls_ReadListPrim<T>, public fake_Tracked {
 public:
  fake_ReadListPrim(fake_Store& store, fake_Record const& record) : fake_Tracked(store, "lr"), m_Record(record) {}
  bool NeedsDeletion() const override { return const_cast<fake_ReadListPrim*>(this)->Answer(); }
  int Size() override {
    m_Store.Log(m_Name + ".Size -> " + std::to_string(m_Record.m_List.size()));
    return static_cast<int>(m_Record.m_List.size());
  }
  int ValuesPerRow() override {
    m_Store.Log(m_Name + ".ValuesPerRow -> " + std::to_string(m_Record.m_ValuesPerRow));
    return m_Record.m_ValuesPerRow;
  }
  int HasMore() override {
    m_Store.Log(m_Name + ".HasMore");
    return m_At < m_Record.m_List.size() ? 1 : 0;
  }
  void ReadBlock(T* buffer, int count) override {
    m_Store.Log(m_Name + ".ReadBlock(" + std::to_string(count) + ")");
    // Stops quietly at the end of the list and leaves the rest of the buffer as it was. With five
    // values, two calls for three take 0 to 2 and then 3 and 4, and the second leaves buffer[2]
    // alone.
    for (int i = 0; i < count && m_At < m_Record.m_List.size(); ++i) fake_FromValue(m_Record.m_List[m_At++], buffer[i]);
  }
  T Next() override {
    m_Store.Log(m_Name + ".Next");
    // Value-initialized, so reading past the end gives zero and not an indeterminate value.
    T value{};
    if (m_At < m_Record.m_List.size()) fake_FromValue(m_Record.m_List[m_At++], value);
    return value;
  }

 private:
  fake_Record const& m_Record;
  size_t m_At = 0;
};

// Strings need their own reader because their Next fills a caller's buffer and returns it by
// reference. Size, HasMore, ReadBlock and Next add no log lines of their own here, unlike those of
// the other list reader.
class fake_ReadListString : public cls_ReadListPrim<cow_String>, public fake_Tracked {
 public:
  fake_ReadListString(fake_Store& store, fake_Record const& record) : fake_Tracked(store, "lr"), m_Record(record) {}
  bool NeedsDeletion() const override { return const_cast<fake_ReadListString*>(this)->Answer(); }
  int Size() override { return static_cast<int>(m_Record.m_List.size()); }
  int ValuesPerRow() override { return m_Record.m_ValuesPerRow; }
  int HasMore() override { return m_At < m_Record.m_List.size() ? 1 : 0; }
  void ReadBlock(cow_String* buffer, int count) override {
    for (int i = 0; i < count && m_At < m_Record.m_List.size(); ++i) fake_FromValue(m_Record.m_List[m_At++], buffer[i]);
  }
  cow_String& Next(cow_String& buffer) override {
    // At the end of the list the buffer comes back with whatever the caller had in it.
    if (m_At < m_Record.m_List.size()) fake_FromValue(m_Record.m_List[m_At++], buffer);
    return buffer;
  }

 private:
  fake_Record const& m_Record;
  size_t m_At = 0;
};

// Value looks at the current pair and Key moves past it, so a caller must ask for the value first
// and the key second. Neither checks for the end: HasMore must have returned 1 before each pair.
template <class T>
class fake_ReadMapString2Prim : public cls_ReadMapString2Prim<T>, public fake_Tracked {
 public:
  fake_ReadMapString2Prim(fake_Store& store, fake_Record const& record)
      : fake_Tracked(store, "pr"), m_Record(record) {}
  bool NeedsDeletion() const override { return const_cast<fake_ReadMapString2Prim*>(this)->Answer(); }
  void Slot2() override {}
  int HasMore() override {
    m_Store.Log(m_Name + ".HasMore");
    return m_At < m_Record.m_Map.size() ? 1 : 0;
  }
  T& Value(T& buffer) override {
    m_Store.Log(m_Name + ".Value");
    fake_FromValue(m_Record.m_Map[m_At].second, buffer);
    return buffer;
  }
  cow_String& Key(cow_String& buffer) override {
    m_Store.Log(m_Name + ".Key");
    fake_FromValue(m_Record.m_Map[m_At++].first, buffer);
    return buffer;
  }

 private:
  fake_Record const& m_Record;
  size_t m_At = 0;
};

// As in the map of primitives, Key is the call that advances. MakeReadObj must come before it;
// after Key it would open the next entry's object, or index past the end on the last one.
class fake_ReadMapString2Obj : public cls_ReadMapString2Obj, public fake_Tracked {
 public:
  fake_ReadMapString2Obj(fake_Store& store, fake_Record const& record) : fake_Tracked(store, "or"), m_Record(record) {}
  bool NeedsDeletion() const override { return const_cast<fake_ReadMapString2Obj*>(this)->Answer(); }
  int HasMore() override {
    m_Store.Log(m_Name + ".HasMore");
    return m_At < m_Record.m_Objects.size() ? 1 : 0;
  }
  cow_String& Key(cow_String& buffer) override {
    m_Store.Log(m_Name + ".Key");
    fake_FromValue(m_Record.m_Objects[m_At++].first, buffer);
    return buffer;
  }
  void Slot4() override {}
  cls_MementoRead* MakeReadObj() override {
    auto* m = new fake_MementoRead(m_Store, *m_Record.m_Objects[m_At].second);
    m_Store.Log(m->Name() + " = " + m_Name + ".MakeReadObj");
    return m;
  }

 private:
  fake_Record const& m_Record;
  size_t m_At = 0;
};

}  // namespace

// The tag in front keeps equal numbers of different types apart: int 1 is "i:1", unsigned 1 is
// "u:1" and true is "b:1". Character types are printed as numbers, since std::to_string promotes
// them to int, so 'A' is "c:65".
std::string fake_Format(fake_Value const& value) {
  return std::visit(Overload{[](std::string const& v) { return "s:" + v; },
                             [](double v) { return "d:" + Text(v); },
                             [](float v) { return "f:" + Text(v); },
                             [](unsigned int v) { return "u:" + std::to_string(v); },
                             [](int v) { return "i:" + std::to_string(v); },
                             [](unsigned short v) { return "us:" + std::to_string(v); },
                             [](short v) { return "sh:" + std::to_string(v); },
                             [](unsigned char v) { return "uc:" + std::to_string(v); },
                             [](char v) { return "c:" + std::to_string(v); },
                             [](bool v) { return std::string(v ? "b:1" : "b:0"); }},
                    value);
}

fake_Store::fake_Store() : m_DbId("fake-db") {}

fake_Store::~fake_Store() { DropKept(); }

// Empties m_Kept before the first delete, so nothing a destructor does to the set can upset this
// loop, and a second call finds nothing to delete twice.
void fake_Store::DropKept() {
  std::set<fake_Tracked*> kept;
  kept.swap(m_Kept);
  for (fake_Tracked* t : kept) delete t;
}

// Names uids u1, u2 and so on in the order they are first seen, so the expected log does not
// depend on the uid's own value. The same entry gets the same name for the life of the store.
std::string fake_Store::UidName(cls_Uid const& uid) {
  auto it = m_UidNames.find(uid.GetEntry());
  if (it != m_UidNames.end()) return it->second;
  std::string name = "u" + std::to_string(++m_UidSerial);
  m_UidNames.emplace(uid.GetEntry(), name);
  return name;
}

std::string fake_Store::Field(cls_FieldHandle const& field) const {
  return std::string(field.GetName().c_str()) + "/" + std::to_string(field.GetId());
}

fake_MementoWrite::fake_MementoWrite(fake_Store& store, fake_Record& record)
    : fake_Tracked(store, "mw"), m_Record(record) {}

int fake_MementoWrite::FieldIsPresent(cls_FieldHandle const& field) {
  std::string name = field.GetName().c_str();
  int present = m_Record.m_Values.count(name) || m_Record.m_Children.count(name) ? 1 : 0;
  m_Store.Log(m_Name + ".FieldIsPresent(" + m_Store.Field(field) + ") -> " + std::to_string(present));
  return present;
}

// Leaves its log line without the closing parenthesis: each caller adds its own last argument and
// closes it.
cls_MementoWrite* fake_MementoWrite::Child(std::string const& call, cls_FieldHandle const& field, unsigned classId,
                                           cls_Uid const& uid) {
  auto& slot = m_Record.m_Children[field.GetName().c_str()];
  // Writing a field again replaces its record together with everything below it. Mementos made on
  // the old record refer to freed memory from then on and must not be used.
  slot = std::make_unique<fake_Record>();
  slot->m_ClassId = classId;
  slot->m_Uid = uid;
  auto* m = new fake_MementoWrite(m_Store, *slot);
  m_Store.Log(m->Name() + " = " + m_Name + "." + call + "(" + m_Store.Field(field) + ", " + Hex(classId) + ", " +
              m_Store.UidName(uid));
  return m;
}

cls_MementoWrite* fake_MementoWrite::MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId,
                                                         cls_Uid const& uid, void const* object) {
  cls_MementoWrite* m = Child("MakeWriteObjWithPtr", field, classId, uid);
  // Completes the line Child has just logged, so nothing may be logged in between: "..., u1"
  // becomes "..., u1, obj)". Only null or not null is recorded, because an address would change
  // from run to run.
  m_Store.m_Log.back() += std::string(", ") + (object ? "obj" : "null") + ")";
  return m;
}

cls_MementoWrite* fake_MementoWrite::MakeWriteObj(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                                  Holder const* holder) {
  cls_MementoWrite* m = Child("MakeWriteObj", field, classId, uid);
  // The holder goes no further than this word in the log; the record does not keep it.
  m_Store.m_Log.back() += std::string(", ") + (holder ? "holder" : "null") + ")";
  return m;
}

// The base part gets a record of its own, apart from the children, so a field of the base class
// and one of the derived class may have the same name without overwriting each other.
cls_MementoWrite* fake_MementoWrite::MakeBaseWriteObj(unsigned baseClassId, cls_Uid const& uid) {
  m_Record.m_Base = std::make_unique<fake_Record>();
  m_Record.m_Base->m_ClassId = baseClassId;
  m_Record.m_Base->m_Uid = uid;
  auto* m = new fake_MementoWrite(m_Store, *m_Record.m_Base);
  m_Store.Log(m->Name() + " = " + m_Name + ".MakeBaseWriteObj(" + Hex(baseClassId) + ", " + m_Store.UidName(uid) +
              ")");
  return m;
}

void fake_MementoWrite::WriteEnum(cls_FieldHandle const& field, int const& value) {
  m_Store.Log(m_Name + ".WriteEnum(" + m_Store.Field(field) + ", " + std::to_string(value) + ")");
  // Enums have their own map, apart from m_Values, and ReadEnum looks only there.
  m_Record.m_Enums[field.GetName().c_str()] = value;
}

// The writer works on this memento's own record and not on a new child, so the entries belong to
// the object that this memento stands for.
cls_WriteMapString2Obj* fake_MementoWrite::MakeWriteMapString2Obj() {
  auto* w = new fake_WriteMapString2Obj(m_Store, m_Record);
  m_Store.Log(w->Name() + " = " + m_Name + ".MakeWriteMapString2Obj");
  return w;
}

// The count is only logged; the collection grows as entries are made, whatever number was
// announced.
cls_WriteListObj* fake_MementoWrite::MakeWriteListObj(int count) {
  auto* w = new fake_WriteListObj(m_Store, m_Record);
  m_Store.Log(w->Name() + " = " + m_Name + ".MakeWriteListObj(" + std::to_string(count) + ")");
  return w;
}

cls_WriteMapInt2Prim<int>* fake_MementoWrite::MakeWriteMapInt2Prim(int*) {
  auto* w = new fake_WriteMapInt2Prim<int>(m_Store, m_Record);
  m_Store.Log(w->Name() + " = " + m_Name + ".MakeWriteMapInt2Prim(i:)");
  return w;
}

// "i:", "f:", "d:", "b:" or "s:": the element type in logged calls.
template <class T>
static std::string TypeTag() {
  // Two characters cover a one-letter tag and its colon. A type with a longer tag, such as "us:",
  // would come out as "us".
  return fake_Format(fake_ToValue(T())).substr(0, 2);
}

// Makes a list agent on this memento's own record. The count appears in the log but does not size
// the list, which WriteBlock extends when needed.
template <class T>
cls_AgentListPrim<T>* fake_MementoWrite::Agent(int count) {
  auto* a = new fake_AgentListPrim<T>(m_Store, m_Record);
  m_Store.Log(a->Name() + " = " + m_Name + ".MakeAgentListPrim(" + TypeTag<T>() + std::to_string(count) + ")");
  return a;
}

cls_AgentBlob* fake_MementoWrite::MakeAgentBlob() {
  auto* a = new fake_AgentBlob(m_Store, m_Record);
  m_Store.Log(a->Name() + " = " + m_Name + ".MakeAgentBlob");
  return a;
}

// Notes which type the caller expects, as a number, and compares it with nothing, so a test judges
// the call from the log.
void fake_MementoWrite::CheckCollectionType(cls_CollectionType expected, cow_String const& fieldName) {
  m_Store.Log(m_Name + ".CheckCollectionType(" + std::to_string(static_cast<int>(expected)) + ", " +
              fieldName.c_str() + ")");
}

fake_MementoRead::fake_MementoRead(fake_Store& store, fake_Record const& record)
    : fake_Tracked(store, "mr"), m_Record(record) {}

cow_String const& fake_MementoRead::DbId() {
  m_Store.Log(m_Name + ".DbId");
  return m_Store.m_DbId;
}

// Has to return a reference, so a record without a uid is given a default one here, through the
// const_cast. The log line is written first: the first call says "none", and later calls give the
// name of the uid now stored.
cls_Uid const& fake_MementoRead::GetUid() {
  m_Store.Log(m_Name + ".GetUid -> " + (m_Record.m_Uid ? m_Store.UidName(*m_Record.m_Uid) : "none"));
  if (!m_Record.m_Uid) const_cast<fake_Record&>(m_Record).m_Uid.emplace();
  return *m_Record.m_Uid;
}

int fake_MementoRead::FieldIsPresent(cls_FieldHandle const& field) {
  std::string name = field.GetName().c_str();
  // A written field may be in any of three maps, depending on whether it was a plain value, an
  // object or an enum.
  int present = m_Record.m_Values.count(name) || m_Record.m_Children.count(name) || m_Record.m_Enums.count(name);
  m_Store.Log(m_Name + ".FieldIsPresent(" + m_Store.Field(field) + ") -> " + std::to_string(present));
  return present;
}

// Looks inside the child record: the answer is 1 only if its list, map or blob holds something. A
// child that exists but is empty gives 0, although FieldIsPresent gives 1 for it.
int fake_MementoRead::DataIsPresent(cls_FieldHandle const& field) {
  auto it = m_Record.m_Children.find(field.GetName().c_str());
  int present = it != m_Record.m_Children.end() &&
                        (!it->second->m_List.empty() || !it->second->m_Map.empty() || !it->second->m_Blob.empty())
                    ? 1
                    : 0;
  m_Store.Log(m_Name + ".DataIsPresent(" + m_Store.Field(field) + ") -> " + std::to_string(present));
  return present;
}

// Returns null for a field that was never written as an object, so callers have to test the
// result. The log shows this as "null = ...".
cls_MementoRead* fake_MementoRead::MakeReadObj(cls_FieldHandle const& field) {
  auto it = m_Record.m_Children.find(field.GetName().c_str());
  if (it == m_Record.m_Children.end()) {
    m_Store.Log("null = " + m_Name + ".MakeReadObj(" + m_Store.Field(field) + ")");
    return nullptr;
  }
  auto* m = new fake_MementoRead(m_Store, *it->second);
  m_Store.Log(m->Name() + " = " + m_Name + ".MakeReadObj(" + m_Store.Field(field) + ")");
  return m;
}

cls_MementoRead* fake_MementoRead::MakeBaseReadObj() {
  if (!m_Record.m_Base) {
    m_Store.Log("null = " + m_Name + ".MakeBaseReadObj");
    return nullptr;
  }
  auto* m = new fake_MementoRead(m_Store, *m_Record.m_Base);
  m_Store.Log(m->Name() + " = " + m_Name + ".MakeBaseReadObj");
  return m;
}

// The log says "default" both when the field is absent and when fake_FromValue turns the stored
// value down; otherwise it shows the value read.
template <class T>
T fake_MementoRead::Get(cls_FieldHandle const& field, T const& def) {
  T value = def;
  auto it = m_Record.m_Values.find(field.GetName().c_str());
  bool found = it != m_Record.m_Values.end() && fake_FromValue(it->second, value);
  m_Store.Log(m_Name + ".Read(" + m_Store.Field(field) + ", " + fake_Format(fake_ToValue(def)) + ") -> " +
              (found ? fake_Format(fake_ToValue(value)) : "default"));
  return value;
}

int fake_MementoRead::ReadEnum(cls_FieldHandle const& field) {
  auto it = m_Record.m_Enums.find(field.GetName().c_str());
  // An absent enum reads as 0, and the log line is then the same as for a stored 0.
  int value = it == m_Record.m_Enums.end() ? 0 : it->second;
  m_Store.Log(m_Name + ".ReadEnum(" + m_Store.Field(field) + ") -> " + std::to_string(value));
  return value;
}

cls_ReadMapString2Obj* fake_MementoRead::MakeReadMapString2Obj() {
  auto* r = new fake_ReadMapString2Obj(m_Store, m_Record);
  m_Store.Log(r->Name() + " = " + m_Name + ".MakeReadMapString2Obj");
  return r;
}

namespace {
// Shared by the typed factories below. R is the reader to create, and T only supplies the type tag
// for the log, so neither can be deduced and both are named in each call. The reader is created
// first because the log line needs its name.
template <class R, class T>
R* MakeReader(fake_Store& store, fake_Record const& record, std::string const& owner, char const* call) {
  auto* r = new R(store, record);
  store.Log(r->Name() + " = " + owner + "." + call + "(" + fake_Format(fake_ToValue(T())).substr(0, 2) + ")");
  return r;
}
}  // namespace

// The pointer parameter only selects the overload by its type and is not read. Strings go to the
// separate reader class, the other element types to the template.
cls_ReadListPrim<cow_String>* fake_MementoRead::MakeReadListPrim(cow_String*) {
  return MakeReader<fake_ReadListString, cow_String>(m_Store, m_Record, m_Name, "MakeReadListPrim");
}
cls_ReadListPrim<float>* fake_MementoRead::MakeReadListPrim(float*) {
  return MakeReader<fake_ReadListPrim<float>, float>(m_Store, m_Record, m_Name, "MakeReadListPrim");
}
cls_ReadListPrim<double>* fake_MementoRead::MakeReadListPrim(double*) {
  return MakeReader<fake_ReadListPrim<double>, double>(m_Store, m_Record, m_Name, "MakeReadListPrim");
}
cls_ReadListPrim<unsigned int>* fake_MementoRead::MakeReadListPrim(unsigned int*) {
  return MakeReader<fake_ReadListPrim<unsigned int>, unsigned int>(m_Store, m_Record, m_Name, "MakeReadListPrim");
}
cls_ReadListPrim<int>* fake_MementoRead::MakeReadListPrim(int*) {
  return MakeReader<fake_ReadListPrim<int>, int>(m_Store, m_Record, m_Name, "MakeReadListPrim");
}
cls_ReadMapString2Prim<unsigned int>* fake_MementoRead::MakeReadMapString2Prim(unsigned int*) {
  return MakeReader<fake_ReadMapString2Prim<unsigned int>, unsigned int>(m_Store, m_Record, m_Name,
                                                                          "MakeReadMapString2Prim");
}
cls_ReadMapString2Prim<cow_String>* fake_MementoRead::MakeReadMapString2Prim(cow_String*) {
  return MakeReader<fake_ReadMapString2Prim<cow_String>, cow_String>(m_Store, m_Record, m_Name,
                                                                      "MakeReadMapString2Prim");
}
cls_ReadMapString2Prim<float>* fake_MementoRead::MakeReadMapString2Prim(float*) {
  return MakeReader<fake_ReadMapString2Prim<float>, float>(m_Store, m_Record, m_Name, "MakeReadMapString2Prim");
}

template <class T>
cls_AgentListPrim<T>* fake_MementoRead::Agent() {
  // The same agent class serves reading and writing, so it needs a non-const record. WriteBlock on
  // an agent obtained here changes the stored list itself.
  auto* a = new fake_AgentListPrim<T>(m_Store, const_cast<fake_Record&>(m_Record));
  m_Store.Log(a->Name() + " = " + m_Name + ".GetAgentListPrim(" + TypeTag<T>() + ")");
  return a;
}

cls_AgentBlob* fake_MementoRead::GetAgentBlob() {
  auto* a = new fake_AgentBlob(m_Store, const_cast<fake_Record&>(m_Record));
  m_Store.Log(a->Name() + " = " + m_Name + ".GetAgentBlob");
  return a;
}

template <class T>
fake_AgentListPrim<T>::fake_AgentListPrim(fake_Store& store, fake_Record& record)
    : fake_Tracked(store, "la"), m_Record(record) {}
template <class T>
int fake_AgentListPrim<T>::Size() {
  return static_cast<int>(m_Record.m_List.size());
}
template <class T>
int fake_AgentListPrim<T>::SizeAtAttach() {
  // The current size, as Attach remembers none: after a WriteBlock that extends the list, this
  // value grows too.
  return Size();
}
template <class T>
bool fake_AgentListPrim<T>::IsStale() {
  return m_Stale;
}
template <class T>
void fake_AgentListPrim<T>::EndFlush() {
  m_Store.Log(m_Name + ".EndFlush");
}
template <class T>
void fake_AgentListPrim<T>::WriteBlock(int start, int count, T const* values) {
  m_Store.Log(m_Name + ".WriteBlock(" + std::to_string(start) + ", " + std::to_string(count) + ")");
  // A negative start or count is logged and then ignored, before the casts below could turn it
  // into a huge size.
  if (start < 0 || count < 0) return;
  // Grows the list when needed and never shrinks it. Writing three values at 4 into a list of two
  // makes it seven long, with default values at 2 and 3.
  if (m_Record.m_List.size() < static_cast<size_t>(start) + count)
    m_Record.m_List.resize(static_cast<size_t>(start) + count, fake_ToValue(T()));
  for (int i = 0; i < count; ++i) m_Record.m_List[start + i] = fake_ToValue(values[i]);
}
template <class T>
int fake_AgentListPrim<T>::ReadBlock(int start, int count, T* buffer) {
  // A limit of zero or more caps the values given per call, which produces short reads; a negative
  // one means no cap. From ten values, start 8 and count 5 give 2 without a limit and 1 with a
  // limit of 1. A negative start gives 0.
  int limit = m_ReadLimit >= 0 && m_ReadLimit < count ? m_ReadLimit : count;
  int n = 0;
  for (; start >= 0 && n < limit && start + n < Size(); ++n) fake_FromValue(m_Record.m_List[start + n], buffer[n]);
  m_Store.Log(m_Name + ".ReadBlock(" + std::to_string(start) + ", " + std::to_string(count) + ") -> " +
              std::to_string(n));
  return n;
}
template <class T>
void fake_AgentListPrim<T>::Attach() {
  // Attach and Detach only keep a count. IsShared is true from the first Attach until as many
  // Detach calls have followed.
  ++m_Attached;
  m_Store.Log(m_Name + ".Attach");
}
template <class T>
void fake_AgentListPrim<T>::Detach() {
  --m_Attached;
  m_Store.Log(m_Name + ".Detach");
}
template <class T>
bool fake_AgentListPrim<T>::IsShared() {
  return m_Attached > 0;
}
template <class T>
int fake_AgentListPrim<T>::IsReadOnly() {
  return m_ReadOnly;
}
template <class T>
void fake_AgentListPrim<T>::SetOwner(cls_PC* owner) {
  m_Owner = owner;
  m_Store.Log(m_Name + ".SetOwner");
}

// Made from the mementos' inline tagged factories, in any test.
template cls_AgentListPrim<int>* fake_MementoWrite::Agent<int>(int);
template cls_AgentListPrim<float>* fake_MementoWrite::Agent<float>(int);
template cls_AgentListPrim<double>* fake_MementoWrite::Agent<double>(int);
template cls_AgentListPrim<bool>* fake_MementoWrite::Agent<bool>(int);
template cls_AgentListPrim<cow_String>* fake_MementoWrite::Agent<cow_String>(int);
template cls_AgentListPrim<int>* fake_MementoRead::Agent<int>();
template cls_AgentListPrim<float>* fake_MementoRead::Agent<float>();
template cls_AgentListPrim<double>* fake_MementoRead::Agent<double>();
template cls_AgentListPrim<bool>* fake_MementoRead::Agent<bool>();
template cls_AgentListPrim<cow_String>* fake_MementoRead::Agent<cow_String>();

// The method bodies are in this .cpp, so other files can link only with the element types listed
// here. A new type needs a line here and one in each group of Agent instantiations above.
template class fake_AgentListPrim<int>;
template class fake_AgentListPrim<float>;
template class fake_AgentListPrim<double>;
template class fake_AgentListPrim<bool>;
template class fake_AgentListPrim<cow_String>;

fake_AgentBlob::fake_AgentBlob(fake_Store& store, fake_Record& record) : fake_Tracked(store, "ba"), m_Record(record) {}
uint64_t fake_AgentBlob::Slot1() { return m_Record.m_Blob.size(); }
// The address arrives as an integer and is turned back into a byte pointer. The bytes are copied
// to the end of the blob, so the caller's buffer is not needed after the call.
void fake_AgentBlob::Slot3(uintptr_t address, uintptr_t count) {
  m_Store.Log(m_Name + ".Append(" + std::to_string(count) + ")");
  auto const* p = reinterpret_cast<unsigned char const*>(address);
  m_Record.m_Blob.insert(m_Record.m_Blob.end(), p, p + count);
}
void fake_AgentBlob::Slot4(uintptr_t address, uintptr_t count) {
  m_Store.Log(m_Name + ".Copy(" + std::to_string(count) + ")");
  // The log keeps the count asked for, while the copy stops at the blob's size: asking for 10 of 4
  // bytes logs 10 and writes 4.
  if (count > m_Record.m_Blob.size()) count = m_Record.m_Blob.size();
  // An empty blob may have a null data(), which memcpy must not be given even for zero bytes.
  if (count) std::memcpy(reinterpret_cast<void*>(address), m_Record.m_Blob.data(), count);
}
