#ifndef UTL_UTL_BLKBITUTILS_H
#define UTL_UTL_BLKBITUTILS_H

#include "cow/cow_List.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/omi_BlkBitVect.h"

// A bit vector as a compact text of lines: its 32-bit words, word 0 first,
// as items "#<hex>" (lower case, no leading zeros), a run of n > 1 equal
// words as "#<hex>:<n>", separated by blanks, inside "[" and " ]", at most
// seven items a line (a following line starts with its first item's blank):
//
//   [#5:3 #7 ]
class PLINTOR_API utl_BlkBitUtils {
 public:
  // The words up to the one holding the highest set bit (one word, "#0",
  // for a vector without set bits).
  static cow_List<cow_String> GetMaskString(omi_BlkBitVect const& vect);

  // Writes the words of the text into vect, the word index running on
  // across the lines; every '#' starts an item. A run of 0 only moves the
  // index on, so words already set there keep their bits. Characters
  // outside items are ignored. An item that cannot be read is skipped: its
  // value is not a hexadecimal number below 2^32, its count after ':' not a
  // decimal one below 2^32, or something else stands before the next blank,
  // '#' or ']'. So is a run that would take the index past 2^27 words, the
  // words a 32-bit bit number reaches.
  static void GetMaskFromString(cow_List<cow_String> const& lines, omi_BlkBitVect& vect);
};

#endif
