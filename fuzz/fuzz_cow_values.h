#ifndef FUZZ_FUZZ_COW_VALUES_H
#define FUZZ_FUZZ_COW_VALUES_H

// Values of the copy-on-write targets and their models.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "fuzz/fuzz_program.h"

// What a container value is in a model, how the fuzz input makes one, how a
// write in place changes it (Change, on a writable reference the container
// handed out), and cow_List's element equality (cow_String: the text up to
// the first NUL; inner lists: element-wise).
template <class T>
struct plintor_fuzz_Value;

template <>
struct plintor_fuzz_Value<int> {
  typedef int Model;
  static int Make(plintor_fuzz_Reader& in, Model& m) { return m = plintor_fuzz_Int(in); }
  static Model Of(int v) { return v; }
  static bool ListEqual(Model a, Model b) { return a == b; }
  // An element written in place through Get.
  static void Change(plintor_fuzz_Reader& in, int& v, Model& m) { v = m = plintor_fuzz_Int(in); }
};

template <>
struct plintor_fuzz_Value<cow_String> {
  typedef std::string Model;
  static cow_String Make(plintor_fuzz_Reader& in, Model& m) {
    m = plintor_fuzz_Bytes(in, 5);
    return cow_String(m.data(), int32_t(m.size()));
  }
  static Model Of(cow_String const& v) { return std::string(v.c_str(), size_t(v.Length())); }
  static bool ListEqual(Model const& a, Model const& b) { return std::strcmp(a.c_str(), b.c_str()) == 0; }
  static void Change(plintor_fuzz_Reader& in, cow_String& v, Model& m) {
    if (in.Flag()) {
      v = Make(in, m);
    } else {
      std::string const tail = plintor_fuzz_Bytes(in, 3);
      v.append(tail.data(), int32_t(tail.size()));
      m += tail;
    }
  }
};

template <>
struct plintor_fuzz_Value<cow_List<int>> {
  typedef std::vector<int> Model;
  static cow_List<int> Make(plintor_fuzz_Reader& in, Model& m) {
    m.clear();
    cow_List<int> v;
    for (uint64_t n = in.Number(4); n > 0; --n) {
      m.push_back(plintor_fuzz_Int(in));
      v.Append(m.back());
    }
    return v;
  }
  static Model Of(cow_List<int> const& v) {
    Model m;
    for (int i = 0; i < v.Length(); ++i) m.push_back(v.ConstGet(i));
    return m;
  }
  static bool ListEqual(Model const& a, Model const& b) { return a == b; }
  // A write into the inner list, which the copies of the outer list share.
  static void Change(plintor_fuzz_Reader& in, cow_List<int>& v, Model& m) {
    if (!m.empty() && in.Flag()) {
      size_t const i = size_t(in.Number(m.size() - 1));
      v.Get(int(i)) = m[i] = plintor_fuzz_Int(in);
    } else {
      m.push_back(plintor_fuzz_Int(in));
      v.Append(m.back());
    }
  }
};

// A map or tree key: ints favour the extremes; strings are one to four
// letters of a small alphabet, so that keys meet, and hold no NUL (keys that
// are equal up to an embedded NUL are not one key to every part of a map).
inline int plintor_fuzz_MakeKey(plintor_fuzz_Reader& in, int& m) { return m = plintor_fuzz_Int(in); }
inline cow_String plintor_fuzz_MakeKey(plintor_fuzz_Reader& in, std::string& m) {
  m.assign(1 + in.Number(3), 'a');
  for (char& c : m) c = char('a' + in.Byte() % 6);
  return cow_String(m.c_str());
}

#endif
