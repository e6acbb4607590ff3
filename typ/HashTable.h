#ifndef TYP_HASHTABLE_H
#define TYP_HASHTABLE_H

#include <new>
#include <stdexcept>

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/HashValue.h"
#include "vessik/mem_Alloc.h"

template <class K, class V>
class HashTable;

// An entry of a HashTable chain. The key comes first, so an entry's address
// is also its key's address.
template <class K, class V>
class HashTableEntry {
 private:
  friend class HashTable<K, V>;

  HashTableEntry(K key, V value) : m_Key(key), m_Value(value), m_Next(nullptr) {}

  K m_Key;
  V m_Value;
  HashTableEntry* m_Next;
};

// A separately chained hash map with a fixed number of buckets, for small
// plain keys and values. Each call may give the hash and the key equality;
// without them HashValue and == serve. A table holds each key once when
// every call uses the same hash and equality.
template <class K, class V>
class HashTable : public mem_AllocationOperators {
 public:
  // A bucket index in [0, bucket count).
  typedef int (*HashFunction)(K const& key, unsigned buckets);
  typedef bool (*EqualFunction)(K const& a, K const& b);

  // A place in the bucket walk: the bucket and the entry's place in its
  // chain, counted from 1. (0, 0) names no entry.
  struct Position {
    unsigned m_Bucket;
    unsigned m_Place;
  };

  // At least one bucket; std::invalid_argument for 0.
  explicit HashTable(unsigned buckets);
  HashTable(HashTable const&) = delete;
  HashTable& operator=(HashTable const&) = delete;
  ~HashTable();

  // Frees every entry; the buckets stay.
  void Clear();
  // Replaces the value of an entry with an equal key, or puts a new entry
  // at the head of its bucket's chain. A hash function whose result lies
  // outside the buckets throws std::out_of_range here and below.
  void Insert(K const key, V const value, HashFunction hash = nullptr, EqualFunction equal = nullptr);
  // True and the value copied out when the key is there; otherwise false
  // and value untouched.
  bool LookUp(K const key, V& value, HashFunction hash = nullptr, EqualFunction equal = nullptr) const;
  // Frees the first entry with an equal key, if any.
  void Remove(K const key, HashFunction hash = nullptr, EqualFunction equal = nullptr);

  // The walk over the buckets in order, each chain from its head.
  Position First() const;
  Position Next(Position position) const;
  // The position must name an entry (std::out_of_range otherwise).
  K GetKey(Position position) const { return At(position)->m_Key; }
  V GetValue(Position position) const { return At(position)->m_Value; }

 private:
  typedef HashTableEntry<K, V> Entry;

  unsigned Bucket(K const& key, HashFunction hash) const;
  static bool Equal(K const& a, K const& b, EqualFunction equal) { return equal ? equal(a, b) : a == b; }
  Entry* At(Position position) const;
  Position FirstFrom(unsigned bucket) const;

  Entry** m_Buckets;
  unsigned m_BucketCount;
};

template <class K, class V>
HashTable<K, V>::HashTable(unsigned buckets) : m_Buckets(nullptr), m_BucketCount(buckets) {
  if (buckets == 0) throw std::invalid_argument("HashTable: the bucket count must be at least 1");
  m_Buckets = static_cast<Entry**>(mem_OperatorNewThrow(size_t(buckets) * sizeof(Entry*)));
  for (unsigned i = 0; i < buckets; ++i) m_Buckets[i] = nullptr;
}

template <class K, class V>
HashTable<K, V>::~HashTable() {
  Clear();
  mem_Free(m_Buckets);
}

template <class K, class V>
void HashTable<K, V>::Clear() {
  for (unsigned i = 0; i < m_BucketCount; ++i) {
    while (Entry* e = m_Buckets[i]) {
      m_Buckets[i] = e->m_Next;
      e->~Entry();
      mem_Free(e);
    }
  }
}

template <class K, class V>
unsigned HashTable<K, V>::Bucket(K const& key, HashFunction hash) const {
  if (!hash) return HashValue(key, m_BucketCount);
  int b = hash(key, m_BucketCount);
  if (b < 0 || unsigned(b) >= m_BucketCount) throw std::out_of_range("HashTable: hash outside the buckets");
  return unsigned(b);
}

template <class K, class V>
void HashTable<K, V>::Insert(K const key, V const value, HashFunction hash, EqualFunction equal) {
  unsigned b = Bucket(key, hash);
  for (Entry* e = m_Buckets[b]; e; e = e->m_Next) {
    if (Equal(e->m_Key, key, equal)) {
      e->m_Value = value;
      return;
    }
  }
  Entry* e = new (mem_OperatorNewThrow(sizeof(Entry))) Entry(key, value);
  e->m_Next = m_Buckets[b];
  m_Buckets[b] = e;
}

template <class K, class V>
bool HashTable<K, V>::LookUp(K const key, V& value, HashFunction hash, EqualFunction equal) const {
  for (Entry* e = m_Buckets[Bucket(key, hash)]; e; e = e->m_Next) {
    if (Equal(e->m_Key, key, equal)) {
      value = e->m_Value;
      return true;
    }
  }
  return false;
}

template <class K, class V>
void HashTable<K, V>::Remove(K const key, HashFunction hash, EqualFunction equal) {
  Entry** link = &m_Buckets[Bucket(key, hash)];
  for (Entry* e = *link; e; link = &e->m_Next, e = *link) {
    if (Equal(e->m_Key, key, equal)) {
      *link = e->m_Next;
      e->~Entry();
      mem_Free(e);
      return;
    }
  }
}

template <class K, class V>
typename HashTable<K, V>::Position HashTable<K, V>::FirstFrom(unsigned bucket) const {
  for (unsigned b = bucket; b < m_BucketCount; ++b)
    if (m_Buckets[b]) return Position{b, 1};
  return Position{0, 0};
}

template <class K, class V>
typename HashTable<K, V>::Position HashTable<K, V>::First() const {
  return FirstFrom(0);
}

template <class K, class V>
typename HashTable<K, V>::Position HashTable<K, V>::Next(Position position) const {
  Entry* e = At(position);
  if (e->m_Next) return Position{position.m_Bucket, position.m_Place + 1};
  return FirstFrom(position.m_Bucket + 1);
}

template <class K, class V>
typename HashTable<K, V>::Entry* HashTable<K, V>::At(Position position) const {
  Entry* e = position.m_Bucket < m_BucketCount && position.m_Place > 0 ? m_Buckets[position.m_Bucket] : nullptr;
  for (unsigned p = 1; e && p < position.m_Place; ++p) e = e->m_Next;
  if (!e) throw std::out_of_range("HashTable: the position names no entry");
  return e;
}

extern template class PLINTOR_API HashTableEntry<unsigned int, void*>;
extern template class PLINTOR_API HashTable<unsigned int, void*>;
extern template class PLINTOR_API HashTableEntry<void*, unsigned int>;
extern template class PLINTOR_API HashTable<void*, unsigned int>;

#endif
