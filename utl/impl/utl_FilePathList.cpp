/*
 * Holds the explicit instantiation of the list templates for utl_FilePath elements.
 */
#include "utl/utl_FilePath.h"

COW_LIST_INSTANCE(template, , utl_FilePath)
