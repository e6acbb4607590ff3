#ifndef UTI_UTI_NUMFORMATMAP_H
#define UTI_UTI_NUMFORMATMAP_H

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "uti/uti_NumFormat.h"

// The map from format names to number formats, exported with its map
// members, its node constructors and its iterator's destructor and node walk.
#define UTI_NUMFORMATMAP_INSTANCE(kind, api)                                                              \
  COW_MAP_INSTANCE(kind, api, cow_String, uti_NumFormat)                                                  \
  kind api cow_MapNode<cow_String, uti_NumFormat>::cow_MapNode(cow_String const&, uti_NumFormat const&);  \
  kind api cow_MapNode<cow_String, uti_NumFormat>::cow_MapNode(cow_MapNode const&);                       \
  kind api cow_ConstMapIterator<cow_String, uti_NumFormat>::~cow_ConstMapIterator();                      \
  kind api void cow_ConstMapIterator<cow_String, uti_NumFormat>::Nodes(                                   \
      cow_ConstMapIterator<cow_String, uti_NumFormat>::Handle const&, int&);

UTI_NUMFORMATMAP_INSTANCE(extern template, PLINTOR_API)

#endif
