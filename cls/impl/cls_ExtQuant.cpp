/*
 * Answers named extent sizes, which the environment may override when EXTENT_QUANTUM_OVERRIDE is
 * set. The first lookup settles whether overrides are on. After that, values come from a cache
 * filled one name at a time, or straight from the caller's default when overrides are off.
 */
#include "cls/cls_ExtQuant.h"

#include <cctype>
#include <cstdio>

#include "plat/plat_Environment.h"

template class thr_ThreadSingletonBase<cls_ExtQuant>;
template class thr_ThreadSingleton<cls_ExtQuant>;

namespace {

// The leading decimal number of the text, as atoi reads it (blanks, a sign,
// digits; the rest ignored), when it lies in 1 to INT32_MAX; else the
// default. No digits at all, or a value out of range, gives the default.
int32_t ParseQuantum(std::string const& text, int32_t defaultValue) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return defaultValue;
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Checking after each digit keeps the value far below the int64_t limit, however long the text
    // is.
    if (value > INT32_MAX) return defaultValue;
  }
  if (negative || value < 1) return defaultValue;
  return int32_t(value);
}

}  // namespace

cls_ExtQuant::cls_ExtQuant() : m_State(e_NotLookedAt), m_Cache() {
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize, thr_DestructLevelExtQuant);
}

cls_ExtQuant::~cls_ExtQuant() = default;

int32_t cls_ExtQuant::ExtentQuantum(cow_String const& name, int32_t defaultValue) {
  return Instance().Lookup(name, defaultValue);
}

int32_t cls_ExtQuant::Lookup(cow_String const& name, int32_t defaultValue) {
  if (m_State == e_Off) return defaultValue;
  // The switch is read once per instance, so setting the variable later has no effect on that
  // instance.
  if (m_State == e_NotLookedAt) {
    if (!plat_getEnvironment("EXTENT_QUANTUM_OVERRIDE")) {
      m_State = e_Off;
      return defaultValue;
    }
    m_State = e_On;
    std::fputs("***** EXTENT_QUANTUM_OVERRIDE activated.\n", stdout);
    std::fflush(stdout);
  }
  // A cached name keeps its first value, even if the environment changes or a later call brings
  // another default.
  if (auto const* node = m_Cache.ConstFind(name)) return node->ConstGetValue();
  int32_t value = defaultValue;
  if (auto text = plat_getEnvironment(name.c_str())) value = ParseQuantum(*text, defaultValue);
  std::printf("***** %s = %d\n", name.c_str(), int(value));
  std::fflush(stdout);
  // The default is cached as well, so each name is printed and looked up in the environment only
  // once per instance.
  m_Cache.InsertUnlessMember(name, value);
  return value;
}

// The default applies when overrides are off or the variable holds no usable number.
int32_t cls_ExtQuant::ExtentQuantumConstTiny() { return ExtentQuantum("EXTENT_QUANTUM_TINY", 4); }
int32_t cls_ExtQuant::ExtentQuantumConstSmall() { return ExtentQuantum("EXTENT_QUANTUM_SMALL", 512); }
int32_t cls_ExtQuant::ExtentQuantumConstMedium() { return ExtentQuantum("EXTENT_QUANTUM_MEDIUM", 1024); }
int32_t cls_ExtQuant::ExtentQuantumConstLarge() { return ExtentQuantum("EXTENT_QUANTUM_LARGE", 2048); }
int32_t cls_ExtQuant::ExtentQuantumConstHuge() { return ExtentQuantum("EXTENT_QUANTUM_HUGE", 4096); }
