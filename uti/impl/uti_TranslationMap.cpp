#include "uti/uti_TranslationMap.h"

#include <cstring>

#include "cow/cow_ConstMapIterator.h"
#include "nex/nex_AssertException.h"

namespace {

[[noreturn]] void Fail(char const* condition, char const* file, int line) {
  nex_AssertException(cow_String(condition)).Throw(file, line);
}

// Sets key to that of the first entry, in the map's plain order, whose text
// equals text up to the first NUL of each; false when there is none.
template <class V>
bool FirstKeyOf(cow_Map<unsigned int, V> const& map, char const* text, unsigned int& key) {
  cow_ConstMapIterator<unsigned int, V> it(map);
  for (it.First(); !it.IsDone(); it.Next()) {
    if (std::strcmp(it.CurrentValue().c_str(), text) == 0) {
      key = it.CurrentKey();
      return true;
    }
  }
  return false;
}

char const s_NotFound[] = "\"Unable to find key given label string\" == 0";

}  // namespace

uti_TranslationMap::uti_TranslationMap() : m_Labels(), m_DefaultLabels() {}

uti_TranslationMap::uti_TranslationMap(uti_TranslationMap const& o)
    : m_Labels(o.m_Labels), m_DefaultLabels(o.m_DefaultLabels) {}

uti_TranslationMap& uti_TranslationMap::operator=(uti_TranslationMap const& o) {
  m_Labels = o.m_Labels;
  m_DefaultLabels = o.m_DefaultLabels;
  return *this;
}

uti_TranslationMap::~uti_TranslationMap() {}

// Both maps take the key, or neither: a failed second insert takes the
// first one back.
void uti_TranslationMap::Insert(unsigned int key, atr_String const& label, cow_String const& defaultLabel) {
  cow_Map<unsigned int, atr_String> labels(m_Labels);
  labels.Insert(key, label);
  m_DefaultLabels.Insert(key, defaultLabel);
  m_Labels = labels;
}

atr_String const& uti_TranslationMap::Label(unsigned int key) const {
  atr_String const* label = m_Labels.Lookup(key);
  if (!label) Fail("m_Labels.IsMember(key)", __FILE__, __LINE__);
  return *label;
}

cow_String const& uti_TranslationMap::DefaultLabel(unsigned int key) const {
  cow_String const* label = m_DefaultLabels.Lookup(key);
  if (!label) Fail("m_DefaultLabels.IsMember(key)", __FILE__, __LINE__);
  return *label;
}

unsigned int uti_TranslationMap::LabelKey(atr_String const& label) const {
  unsigned int key = 0;
  if (!FirstKeyOf(m_Labels, label.c_str(), key)) Fail(s_NotFound, __FILE__, __LINE__);
  return key;
}

unsigned int uti_TranslationMap::DefaultLabelKey(char const* defaultLabel) const {
  unsigned int key = 0;
  if (!FirstKeyOf(m_DefaultLabels, defaultLabel ? defaultLabel : "", key)) Fail(s_NotFound, __FILE__, __LINE__);
  return key;
}
