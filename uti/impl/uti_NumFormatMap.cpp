/*
 * Makes the explicit template instantiations behind the number format map.
 */
#include "uti/uti_NumFormatMap.h"

UTI_NUMFORMATMAP_INSTANCE(template, )
