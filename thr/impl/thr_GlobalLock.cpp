/*
 * Provides one process-wide lock: a singleton that owns a heap-allocated mutex and forwards to it.
 */
#include "thr/thr_GlobalLock.h"

template class omi_SingletonBase<thr_GlobalLock>;
template class omi_Singleton<thr_GlobalLock>;

thr_GlobalLock::thr_GlobalLock() : m_Mutex(new thr_Mutex(0)) {}

thr_GlobalLock::~thr_GlobalLock() { delete m_Mutex; }

void thr_GlobalLock::Lock() { m_Mutex->Lock(); }

void thr_GlobalLock::Unlock() { m_Mutex->Unlock(); }
