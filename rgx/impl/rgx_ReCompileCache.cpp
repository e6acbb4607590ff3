#include "rgx/rgx_ReCompileCache.h"

#include <cstring>
#include <new>
#include <string>

#include "cow/cow_ConstMapIterator.h"
#include "nex/nex_TextException.h"
#include "rgx/impl/rgx_PcreContext.h"
#include "typ/atr_TranslateFormat.h"

template class thr_ThreadSingletonBase<rgx_ReCompileCache>;
template class thr_ThreadSingleton<rgx_ReCompileCache>;

void cow_HeldDelete<pcre2_real_code_8>::Delete(pcre2_real_code_8* p) noexcept { pcre2_code_free(p); }

rgx_ReCompileCache::rgx_ReCompileCache() : m_Capacity(100), m_Patterns() {}

rgx_ReCompileCache::~rgx_ReCompileCache() = default;

pcre2_real_code_8* rgx_ReCompileCache::Get(cow_String const& pattern) {
  char const* text = pattern.c_str();
  // The pattern is its text up to the first NUL; so is its key.
  if (static_cast<int32_t>(std::strlen(text)) != pattern.Length()) return Get(cow_String(text));
  if (m_Patterns.IsMember(pattern)) return m_Patterns.ConstGet(pattern).GetPtr();

  // A key of its own, as the caller's text may be borrowed; made before the
  // code, which nothing would free if the key's allocation failed.
  cow_String const key(text);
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

void rgx_ReCompileCache::Evict() {
  // The iterator walks its own copy, so the removals unshare the map and
  // leave the walk alone.
  cow_ConstMapIterator<cow_String, cow_CountedHld<pcre2_real_code_8>> it(m_Patterns);
  int32_t removed = 0;
  for (it.First(); !it.IsDone() && removed < m_Capacity / 2; it.Next())
    if (m_Patterns.Remove(it.CurrentKey())) ++removed;
}
