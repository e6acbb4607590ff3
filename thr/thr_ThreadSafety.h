#ifndef THR_THR_THREADSAFETY_H
#define THR_THR_THREADSAFETY_H

// Annotations for clang's -Wthread-safety: which types are locks, which
// calls take and give them back, and which members a lock guards. Other
// compilers see nothing.
#if defined(__clang__)
#define THR_ANNOTATE(x) __attribute__((x))
#else
#define THR_ANNOTATE(x)
#endif

#define THR_CAPABILITY(name) THR_ANNOTATE(capability(name))
#define THR_SCOPED_CAPABILITY THR_ANNOTATE(scoped_lockable)
#define THR_ACQUIRE(...) THR_ANNOTATE(acquire_capability(__VA_ARGS__))
#define THR_RELEASE(...) THR_ANNOTATE(release_capability(__VA_ARGS__))
#define THR_TRY_ACQUIRE(...) THR_ANNOTATE(try_acquire_capability(__VA_ARGS__))
#define THR_REQUIRES(...) THR_ANNOTATE(requires_capability(__VA_ARGS__))
#define THR_GUARDED_BY(x) THR_ANNOTATE(guarded_by(x))
#define THR_PT_GUARDED_BY(x) THR_ANNOTATE(pt_guarded_by(x))
// For the lock types' own Lock and Unlock, which the analysis cannot follow
// into the standard library.
#define THR_NO_THREAD_SAFETY_ANALYSIS THR_ANNOTATE(no_thread_safety_analysis)

#endif
