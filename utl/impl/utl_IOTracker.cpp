/*
 * Defines the defaulted destructor of utl_IOTracker out of line.
 */
#include "utl/utl_IOTracker.h"

utl_IOTracker::~utl_IOTracker() = default;
