#ifndef COW_COW_LOCAL_H
#define COW_COW_LOCAL_H

// Marks inline members of exported template instances that stay out of the
// library's exported interface: every caller compiles its own copy.
#define COW_LOCAL __attribute__((visibility("hidden")))

#endif
