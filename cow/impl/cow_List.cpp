// The exported list instances: numbers, flags and the two string types.
#include "cow/cow_List.h"

#include "cow/cow_ListBlock.h"
#include "cow/cow_ListIter.h"

template class cow_ListBlock<int>;
template class cow_ListBlock<unsigned int>;
template class cow_ListBlock<float>;
template class cow_ListBlock<double>;
template class cow_ListBlock<bool>;
template class cow_ListBlock<atr_String>;
template class cow_ListBlock<cow_String>;

template class cow_List<int>;
template class cow_List<unsigned int>;
template class cow_List<float>;
template class cow_List<double>;
template class cow_List<bool>;
template class cow_List<atr_String>;
template class cow_List<cow_String>;

template class cow_ListIter<int>;
template class cow_ListIter<unsigned int>;
template class cow_ListIter<float>;
template class cow_ListIter<double>;
template class cow_ListIter<bool>;
template class cow_ListIter<atr_String>;
template class cow_ListIter<cow_String>;
