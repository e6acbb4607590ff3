#ifndef TYP_PLINTOR_API_H
#define TYP_PLINTOR_API_H

// Marks what the library exports; everything else is hidden.
#define PLINTOR_API __attribute__((visibility("default")))

// Keeps a private member of an exported class out of the exported interface.
#define PLINTOR_HIDDEN __attribute__((visibility("hidden")))

#endif
