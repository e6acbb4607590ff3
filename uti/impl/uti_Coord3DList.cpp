/*
 * Instantiates the list template for uti_Coord3D through the COW_LIST_INSTANCE macro.
 */
#include "uti/uti_Coord3DList.h"

COW_LIST_INSTANCE(template, , uti_Coord3D)
