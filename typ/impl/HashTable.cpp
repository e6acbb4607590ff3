#include "typ/HashTable.h"

// The exported instances: identifier to pointer, and pointer to identifier.
template class HashTableEntry<unsigned int, void*>;
template class HashTable<unsigned int, void*>;
template class HashTableEntry<void*, unsigned int>;
template class HashTable<void*, unsigned int>;
