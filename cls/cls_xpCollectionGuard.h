#ifndef CLS_CLS_XPCOLLECTIONGUARD_H
#define CLS_CLS_XPCOLLECTIONGUARD_H

// Releases a collection writer or reader of the back end when an exchange
// value is done with it, also when a write or read throws: a reader always
// goes; a writer goes when its NeedsDeletion answers true.
template <class C, bool Always>
class cls_xpCollectionGuard {
 public:
  explicit cls_xpCollectionGuard(C* collection) noexcept : m_Collection(collection) {}
  cls_xpCollectionGuard(cls_xpCollectionGuard const&) = delete;
  cls_xpCollectionGuard& operator=(cls_xpCollectionGuard const&) = delete;
  ~cls_xpCollectionGuard() {
    if (m_Collection && (Always || m_Collection->NeedsDeletion())) delete m_Collection;
  }

  explicit operator bool() const noexcept { return m_Collection != nullptr; }
  C* operator->() const noexcept { return m_Collection; }
  C& operator*() const noexcept { return *m_Collection; }

 private:
  C* m_Collection;
};

template <class W>
using cls_xpWriterGuard = cls_xpCollectionGuard<W, false>;
template <class R>
using cls_xpReaderGuard = cls_xpCollectionGuard<R, true>;

#endif
