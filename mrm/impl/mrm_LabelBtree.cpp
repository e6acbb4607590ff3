#include "mrm/mrm_LabelBtree.h"

OMI_BTREE_INSTANCE(template, , mrm_Label, int)
