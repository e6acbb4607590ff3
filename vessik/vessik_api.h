#ifndef VESSIK_VESSIK_API_H
#define VESSIK_VESSIK_API_H

// Marks what the core library exports; everything else is hidden.
#define VESSIK_API __attribute__((visibility("default")))

// Keeps a private member of an exported class out of the exported interface.
#define VESSIK_HIDDEN __attribute__((visibility("hidden")))

#endif
