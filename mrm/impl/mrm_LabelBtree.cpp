/*
 * Instantiates the label-keyed B-trees for ints, pairs, phase states and large-block pools.
 */
#include "mrm/mrm_LabelBtree.h"

OMI_BTREE_INSTANCE(template, , mrm_Label, int)
OMI_BTREE_INSTANCE(template, , mrm_Label, mrm_IPair)
OMI_BTREE_INSTANCE(template, , mrm_Label, mrm_PhaseState*)
OMI_BTREE_INSTANCE(template, , mrm_Label, mrm_LargeBlockPool*)
