// The exported trie of identities.
#include "cls/cls_PTrie.h"

// The node, iterator and trie templates are instantiated together, all with the same arguments.
template class cls_PTrieNode<int, cls_Uid, 1>;
template class cls_PTrieInternalNode<int, cls_Uid, 1>;
template class cls_PTrieLeafNode<int, cls_Uid, 1>;
template class cls_PTrieIter<int, cls_Uid, 1>;
template class cls_PTrie<int, cls_Uid, 1>;
