/*
 * Finds the shortest and longest string lengths in a list by one pass over it, using each string's
 * stored length; an empty list gives 0 from both functions.
 */
#include "cow/cow_ListStringLength.h"

#include "cow/cow_ListIter.h"

unsigned int GetLengthShortestString(cow_List<cow_String> const& list) {
  // Without this early return an empty list would give back the start value 0xFFFFFFFF.
  if (list.Length() == 0) return 0;
  unsigned int shortest = 0xFFFFFFFFu;
  for (cow_ListIter<cow_String> it(list); it.NotDone(); it.Next()) {
    unsigned int const length = static_cast<unsigned int>(it.CurrentItem().GetLength());
    if (length < shortest) shortest = length;
  }
  return shortest;
}

unsigned int GetLengthLongestString(cow_List<cow_String> const& list) {
  unsigned int longest = 0;
  for (cow_ListIter<cow_String> it(list); it.NotDone(); it.Next()) {
    unsigned int const length = static_cast<unsigned int>(it.CurrentItem().GetLength());
    if (length > longest) longest = length;
  }
  return longest;
}
