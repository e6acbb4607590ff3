#include "typ/omi_Btree.h"

#include "typ/omi_BtreeIterator.h"

// The exported tree instances over the library's own key and value types.
template class omi_BtreeNode<int, int>;
template class omi_Btree<int, int>;
template class omi_BtreeNodeLink<int, int>;
template class omi_BtreeIterator<int, int>;

template class omi_BtreeNode<int, void*>;
template class omi_Btree<int, void*>;
template class omi_BtreeNodeLink<int, void*>;
template class omi_BtreeIterator<int, void*>;

template class omi_BtreeNode<cow_String, int>;
template class omi_Btree<cow_String, int>;
template class omi_BtreeNodeLink<cow_String, int>;
template class omi_BtreeIterator<cow_String, int>;

template class omi_BtreeNode<cow_String, float>;
template class omi_Btree<cow_String, float>;
template class omi_BtreeNodeLink<cow_String, float>;
template class omi_BtreeIterator<cow_String, float>;

template class omi_BtreeNode<cow_String, void*>;
template class omi_Btree<cow_String, void*>;
template class omi_BtreeNodeLink<cow_String, void*>;
template class omi_BtreeIterator<cow_String, void*>;
