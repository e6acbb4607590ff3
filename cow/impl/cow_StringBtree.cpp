/*
 * Compiles the string-keyed trees that the header declares extern, so that callers link to them.
 */
#include "cow/cow_StringBtree.h"

OMI_BTREE_INSTANCE(template, , cow_String, int)
OMI_BTREE_INSTANCE(template, , cow_String, float)
OMI_BTREE_INSTANCE(template, , cow_String, void*)
