#ifndef UTI_UTI_TRANSLATIONMAP_H
#define UTI_UTI_TRANSLATIONMAP_H

#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

// Numeric keys with their display labels in two versions, a translatable
// label and a plain default label, and the lookups back from a label to its
// key. A value: copies share both maps until one is changed.
//
// The lookups walk their map in its plain node order and compare texts up
// to their first NUL, exactly (case and blanks count); the first equal
// entry wins, so a label held by several keys always answers the same key
// for the same map contents. They are linear in the number of entries.
class PLINTOR_API uti_TranslationMap {
 public:
  uti_TranslationMap();
  uti_TranslationMap(uti_TranslationMap const& o);
  uti_TranslationMap& operator=(uti_TranslationMap const& o);
  ~uti_TranslationMap();

  // Enters the key with both labels, replacing the labels it had.
  void Insert(unsigned int key, atr_String const& label, cow_String const& defaultLabel);
  // The labels of an entered key; a key not entered raises
  // nex_AssertException.
  atr_String const& Label(unsigned int key) const;
  cow_String const& DefaultLabel(unsigned int key) const;

  // The key whose label equals label. No match raises nex_AssertException
  // with the text "\"Unable to find key given label string\" == 0".
  unsigned int LabelKey(atr_String const& label) const;
  // The key whose default label equals defaultLabel (null reads ""); no
  // match raises the same assertion.
  unsigned int DefaultLabelKey(char const* defaultLabel) const;

 private:
  cow_Map<unsigned int, atr_String> m_Labels;
  cow_Map<unsigned int, cow_String> m_DefaultLabels;
};

#endif
