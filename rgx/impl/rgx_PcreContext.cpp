/*
 * Routes the matcher's allocations through mem_Malloc and mem_Free and builds one set of contexts
 * on first use. General, Compile and Match go through Shared, so whichever is called first creates
 * all three. NewMeasuring makes a separate context on each call, which its caller must free.
 */
#include "rgx/impl/rgx_PcreContext.h"

#include <new>

#include "plat/plat_Environment.h"
#include "vessik/mem_Alloc.h"

namespace {

void* Allocate(PCRE2_SIZE size, void*) { return mem_Malloc(size); }

void Release(void* block, void*) { mem_Free(block); }

void* AllocateMeasured(PCRE2_SIZE size, void* largest) {
  size_t& top = *static_cast<size_t*>(largest);
  // A running maximum, not a total: requests of 100, 300 and 200 bytes leave 300.
  if (size > top) top = size;
  return mem_Malloc(size);
}

struct Contexts {
  pcre2_general_context* general;
  pcre2_compile_context* compile;
  pcre2_match_context* match;
};

// The contexts are read-only once made, so threads share them freely. They
// live as long as the process.
Contexts Create() {
  Contexts c{pcre2_general_context_create(&Allocate, &Release, nullptr), nullptr, nullptr};
  if (c.general) {
    c.compile = pcre2_compile_context_create(c.general);
    c.match = pcre2_match_context_create(c.general);
  }
  // Both stay null when the general context failed, so this test covers all three; the free
  // functions accept null.
  if (!c.compile || !c.match) {
    pcre2_match_context_free(c.match);
    pcre2_compile_context_free(c.compile);
    pcre2_general_context_free(c.general);
    throw std::bad_alloc();  // a later first use tries again
  }
  return c;
}

Contexts const& Shared() {
  static Contexts const s_Contexts = Create();
  return s_Contexts;
}

}  // namespace

pcre2_general_context* rgx_PcreContext::General() { return Shared().general; }

pcre2_compile_context* rgx_PcreContext::Compile() { return Shared().compile; }

pcre2_match_context* rgx_PcreContext::Match() { return Shared().match; }

pcre2_general_context* rgx_PcreContext::NewMeasuring(size_t* largest) {
  return pcre2_general_context_create(&AllocateMeasured, &Release, largest);
}

bool rgx_PcreContext::UseJit() {
  static bool const s_Jit = [] {
    uint32_t available = 0;
    // A failed query or a missing JIT ends the test before the environment is read.
    return pcre2_config(PCRE2_CONFIG_JIT, &available) >= 0 && available == 1 &&
           !plat_getEnvironment("PLINTOR_RGX_NO_JIT");
  }();
  return s_Jit;
}
