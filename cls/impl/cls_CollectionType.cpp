/*
 * Turns a general collection code into the one for an element type, and decides whether a stored
 * code is acceptable for an expected one.
 */
#include "cls/cls_CollectionType.h"

namespace {

// The order matters, since Fix computes the code from the position.
enum Element { e_Bool, e_Double, e_Float, e_Int, e_String, e_Unsigned };

cls_CollectionType Fix(cls_CollectionType code, Element element) {
  int32_t const c = code;
  if (c == 5) {
    if (element == e_Int) return cls_CollectionType(3);
    if (element == e_String) return cls_CollectionType(2);
    return code;
  }
  // Only the round codes from 50 to 100 are changed: 60 with float gives 63.
  if (c < 50 || c > 100 || c % 10 != 0) return code;
  int32_t offset = int32_t(element) + 1;
  // Unsigned skips one code in these two groups: 50 gives 57, but 60 gives 66.
  if (element == e_Unsigned && (c == 50 || c == 80)) offset = 7;
  return cls_CollectionType(c + offset);
}

}  // namespace

cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, bool*) { return Fix(code, e_Bool); }
cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, double*) { return Fix(code, e_Double); }
cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, float*) { return Fix(code, e_Float); }
cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, int*) { return Fix(code, e_Int); }
cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, cow_String*) { return Fix(code, e_String); }
cls_CollectionType cls_CollectionTypeFix(cls_CollectionType code, unsigned int*) { return Fix(code, e_Unsigned); }

// The order of the arguments matters: stored 4 matches expected 2, but not the reverse.
bool cls_CollectionsMatch(cls_CollectionType stored, cls_CollectionType expected) {
  int32_t const s = stored;
  int32_t const e = expected;
  if (s == e) return true;
  if (e == 2) return s == 4 || (s >= 90 && s <= 96);
  if (e == 3) return s >= 100 && s <= 106;
  return false;
}
