/*
 * Instantiates the B-tree that the block store uses from id to slot.
 */
#include "mrm/mrm_IntBtree.h"

OMI_BTREE_INSTANCE(template, , mrm_Int, int)
