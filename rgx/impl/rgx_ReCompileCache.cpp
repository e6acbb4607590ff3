#include "rgx/rgx_ReCompileCache.h"

#include <cstdint>
#include <new>
#include <string>

#include "cow/cow_ConstMapIterator.h"
#include "nex/nex_TextException.h"
#include "rgx/impl/rgx_PcreContext.h"
#include "typ/atr_TranslateFormat.h"

template class thr_ThreadSingletonBase<rgx_ReCompileCache>;
template class thr_ThreadSingleton<rgx_ReCompileCache>;

void cow_HeldDelete<pcre2_real_code_8>::Delete(pcre2_real_code_8* p) noexcept { pcre2_code_free(p); }

namespace {

constexpr uint32_t kFirstPairs = 16;            // the whole match and 15 groups
constexpr size_t kKeptMatchBlock = size_t(1) << 20;  // the frames a thread keeps

pcre2_match_data* NewMatchData(uint32_t pairs, pcre2_general_context* memory) {
  pcre2_match_data* data = pcre2_match_data_create(pairs, memory);
  if (!data) throw std::bad_alloc();
  return data;
}

}  // namespace

rgx_ReCompileCache::rgx_ReCompileCache()
    : m_Capacity(100), m_Patterns(), m_MatchMemory(nullptr), m_LargestMatchBlock(0), m_MatchData(nullptr) {}

rgx_ReCompileCache::~rgx_ReCompileCache() {
  pcre2_match_data_free(m_MatchData);
  pcre2_general_context_free(m_MatchMemory);
}

pcre2_real_code_8* rgx_ReCompileCache::Get(cow_String const& pattern) {
  // Keys hold no NUL and compare as texts up to the first NUL, so a key
  // found for the whole string is the key of its text up to the NUL.
  if (auto const* held = m_Patterns.Lookup(pattern)) return held->GetPtr();
  return Compile(pattern);
}

pcre2_real_code_8* rgx_ReCompileCache::Compile(cow_String const& pattern) {
  // The pattern is its text up to the first NUL; so is its key, a string of
  // its own, as the caller's text may be borrowed, made before the code,
  // which nothing would free if the key's allocation failed. A pattern with
  // a NUL may have missed its key above, walking by its later bytes.
  char const* text = pattern.c_str();
  cow_String const key(text);
  if (key.Length() != pattern.Length())
    if (auto const* held = m_Patterns.Lookup(key)) return held->GetPtr();

  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                                   rgx_PcreContext::Compile());
  if (!code) {
    if (error == PCRE2_ERROR_HEAP_FAILED) throw std::bad_alloc();
    PCRE2_UCHAR reason[256];
    if (pcre2_get_error_message(error, reason, sizeof reason) < 0) reason[0] = 0;
    nex_TextException(atr_TranslateFormat("rgx_match: error in regex at offset %s: %s",
                                          std::to_string(offset).c_str(), reinterpret_cast<char const*>(reason)))
        .Throw(__FILE__, __LINE__);
  }
  // Machine code where the matcher can make it; without it (no JIT in the
  // library, a pattern it cannot handle, no memory) the interpreter matches.
  if (rgx_PcreContext::UseJit()) pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  Add(key, code);
  return code;
}

void rgx_ReCompileCache::Add(cow_String const& pattern, pcre2_real_code_8* code) {
  // The code is ours to free until a holder has adopted it.
  struct Owner {
    pcre2_real_code_8* code;
    ~Owner() {
      if (code) cow_HeldDelete<pcre2_real_code_8>::Delete(code);
    }
  } owner{code};
  // A full cache drops keys before the insertion; should either run out of
  // memory, the cache gets back the map it had (a shared copy, so taking it
  // costs nothing).
  bool const full = IsFull();
  Patterns const kept = full ? m_Patterns : Patterns();
  try {
    if (full) Evict();
    cow_CountedHld<pcre2_real_code_8> holder(code);
    owner.code = nullptr;
    m_Patterns.Insert(pattern, holder);
  } catch (...) {
    if (full) m_Patterns = kept;
    throw;
  }
}

bool rgx_ReCompileCache::IsFull() const { return m_Patterns.Length() == m_Capacity; }

double rgx_ReCompileCache::FillRatio() const {
  return m_Capacity == 0 ? 0.0 : static_cast<double>(m_Patterns.Length()) / m_Capacity;
}

pcre2_real_match_data_8* rgx_ReCompileCache::MatchData() {
  if (m_MatchData) return m_MatchData;
  if (!m_MatchMemory) {
    m_MatchMemory = rgx_PcreContext::NewMeasuring(&m_LargestMatchBlock);
    if (!m_MatchMemory) throw std::bad_alloc();
  }
  return m_MatchData = NewMatchData(kFirstPairs, m_MatchMemory);
}

pcre2_real_match_data_8* rgx_ReCompileCache::GrowMatchData(pcre2_real_code_8 const* code) {
  uint32_t groups = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
  uint32_t pairs = 2 * pcre2_get_ovector_count(MatchData());
  if (pairs < groups + 1) pairs = groups + 1;
  pcre2_match_data* data = NewMatchData(pairs, m_MatchMemory);
  pcre2_match_data_free(m_MatchData);
  return m_MatchData = data;
}

void rgx_ReCompileCache::TrimMatchData() noexcept {
  if (m_LargestMatchBlock <= kKeptMatchBlock) return;
  pcre2_match_data_free(m_MatchData);
  m_MatchData = nullptr;
  m_LargestMatchBlock = 0;
}

void rgx_ReCompileCache::Evict() {
  // The iterator walks its own copy, so the removals unshare the map and
  // leave the walk alone.
  cow_ConstMapIterator<cow_String, cow_CountedHld<pcre2_real_code_8>> it(m_Patterns);
  int32_t removed = 0;
  for (it.First(); !it.IsDone() && removed < m_Capacity / 2; it.Next())
    if (m_Patterns.Remove(it.CurrentKey())) ++removed;
}
