/*
 * Explicitly instantiates the atomic template for int, unsigned int and double.
 */
#include "thr/thr_AtomicType.h"

template class thr_AtomicType<int>;
template class thr_AtomicType<unsigned int>;
template class thr_AtomicType<double>;
