#ifndef COW_COW_VIRTUAL_H
#define COW_COW_VIRTUAL_H

// Copy policy of cow_COW for polymorphic referents: the referent's own heap
// copy of its most-derived class, through its virtual Copy(). The copy is of
// t's dynamic type, which is T or derived from it. A referent type whose copy
// is made another way specialises this.
template <class T>
struct cow_Virtual {
  static T* Copy(T const& t) { return static_cast<T*>(t.Copy()); }
};

#endif
