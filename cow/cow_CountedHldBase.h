#ifndef COW_COW_COUNTEDHLDBASE_H
#define COW_COW_COUNTEDHLDBASE_H

#include <cstddef>
#include <cstdint>

#include "vessik/mem_Alloc.h"

// What every counted holder is, whatever it holds: two words, a pointer to a
// separately allocated share count and a pointer to the referent. Code that
// handles a holder without knowing its referent type (release hooks, the
// persistence services) goes through this class; only the typed holder,
// cow_CountedHld<T>, reads or deletes the referent.
//
// Every live holder has a count, also an empty one (null referent); holders
// that share a count share the referent, and the count is the number of
// them. The count is a plain integer: holders that share one are used by one
// thread at a time.
class cow_CountedHldBase {
 public:
  // Number of holders sharing this holder's referent.
  uint32_t GetCount() const noexcept { return *m_Counter; }
  // True when no other holder shares the referent.
  bool Exclusive() const noexcept { return *m_Counter == 1; }

  // Holders on the heap come from the core library's allocator.
  static void* operator new(size_t size) { return mem_OperatorNewThrow(size); }
  static void operator delete(void* p) noexcept { mem_Free(p); }

 protected:
  // A new count of 1 for the referent; throws before anything is taken over.
  explicit cow_CountedHldBase(void* referent) : m_Counter(NewCounter()), m_Referent(referent) {}
  // Shares o's referent: count + 1.
  cow_CountedHldBase(cow_CountedHldBase const& o) noexcept
      : m_Counter(o.m_Counter), m_Referent(o.m_Referent) {
    ++*m_Counter;
  }
  // Releasing is the typed holder's job.
  ~cow_CountedHldBase() = default;
  cow_CountedHldBase& operator=(cow_CountedHldBase const&) = delete;

  // One count word from the small-object allocator, set to 1.
  static uint32_t* NewCounter() {
    uint32_t* counter = static_cast<uint32_t*>(mem_OperatorNewTinyThrow(sizeof(uint32_t)));
    *counter = 1;
    return counter;
  }

  uint32_t* m_Counter;
  void* m_Referent;
};

#endif
