#ifndef RGX_RGX_RECOMPILECACHE_H
#define RGX_RGX_RECOMPILECACHE_H

#include <cstddef>
#include <cstdint>

#include "cow/cow_CountedHld.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// The matcher's compiled pattern and match data; callers need not see their
// definitions.
struct pcre2_real_code_8;
struct pcre2_real_general_context_8;
struct pcre2_real_match_data_8;

// A compiled pattern is one block of the matcher library and goes back
// through it.
template <>
struct cow_HeldDelete<pcre2_real_code_8> {
  PLINTOR_API static void Delete(pcre2_real_code_8* p) noexcept;
};

// The calling thread's compiled patterns, keyed by the exact pattern text,
// at most 100 of them, and the thread's one match-data block, which every
// match of the thread reuses. Reached through Instance(); a thread's cache lives
// until thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize() runs on that
// thread (rgx_finalize does it for the thread that calls it; other threads
// that match must call it before they end, after FinalizeThread, which
// leaves the cache alone).
class PLINTOR_API rgx_ReCompileCache : public thr_ThreadSingleton<rgx_ReCompileCache>,
                                       public mem_AllocationOperators {
 public:
  // The compiled pattern for the text, compiled and added on a miss. A
  // pattern that does not compile raises nex_TextException and is not kept.
  // The result stays valid until this thread's next Get or Add.
  pcre2_real_code_8* Get(cow_String const& pattern);
  // Takes over the compiled pattern and keeps it under the text. A full cache
  // first drops half its capacity in keys, the first in the map's own order.
  void Add(cow_String const& pattern, pcre2_real_code_8* code);
  bool IsFull() const;
  // Entries over capacity; 0 for a capacity of 0.
  double FillRatio() const;

  // The thread's match data, made on first use with room for 16 pairs. It
  // stays valid until GrowMatchData or the cache's end.
  PLINTOR_HIDDEN pcre2_real_match_data_8* MatchData();
  // Replaces the match data, too small for a match of code, by one with
  // twice its pairs and at least one per group of code plus the whole match.
  // When that cannot be had it raises std::bad_alloc and keeps the old one.
  PLINTOR_HIDDEN pcre2_real_match_data_8* GrowMatchData(pcre2_real_code_8 const* code);
  // Called once the last match's offsets are read: the interpreter keeps its
  // backtracking frames in the match data from one match to the next, so
  // match data whose frames outgrew 1 MiB goes, and the next match starts
  // afresh, lest one deep match hold its memory for the thread's lifetime.
  PLINTOR_HIDDEN void TrimMatchData() noexcept;

 private:
  friend class thr_ThreadSingleton<rgx_ReCompileCache>;
  friend class thr_ThreadSingletonBase<rgx_ReCompileCache>;

  using Patterns = cow_Map<cow_String, cow_CountedHld<pcre2_real_code_8>>;

  rgx_ReCompileCache();
  ~rgx_ReCompileCache();

  // Removes up to capacity / 2 keys, walking a snapshot of the map.
  void Evict();

  // The compiled pattern kept under the text up to its first NUL, compiled
  // and added on a miss.
  PLINTOR_HIDDEN pcre2_real_code_8* Compile(cow_String const& pattern);

  int32_t m_Capacity;
  Patterns m_Patterns;
  pcre2_real_general_context_8* m_MatchMemory;  // the match data's allocator
  size_t m_LargestMatchBlock;  // the largest block of the match data so far
  pcre2_real_match_data_8* m_MatchData;  // null until the first match
};

extern template class thr_ThreadSingletonBase<rgx_ReCompileCache>;
extern template class thr_ThreadSingleton<rgx_ReCompileCache>;

#endif
