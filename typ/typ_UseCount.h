#ifndef TYP_TYP_USECOUNT_H
#define TYP_TYP_USECOUNT_H

// The use-counted start-up pattern shared by the library's and every
// facility's initialise/finalise pair. Each pair owns one static int use count
// (no lock: start-up and tear-down run on one thread at a time). The caller's
// counter moves by one before the pair does its work.

// True when this call is the first initialise and the set-up work is due.
inline bool typ_BeginInitialize(int& useCount, int& counter) {
  if (useCount++ != 0) return false;
  ++counter;
  return true;
}

// True when this call is the last finalise and the tear-down work is due.
inline bool typ_BeginFinalize(int& useCount, int& counter) {
  if (--useCount != 0) return false;
  --counter;
  return true;
}

#endif
