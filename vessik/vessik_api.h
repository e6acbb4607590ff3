#ifndef VESSIK_VESSIK_API_H
#define VESSIK_VESSIK_API_H

// Marks what the core library exports; everything else is hidden.
#define VESSIK_API __attribute__((visibility("default")))

// Keeps a private member of an exported class out of the exported interface.
#define VESSIK_HIDDEN __attribute__((visibility("hidden")))

// Marks a member of a core-library class that the library built on the core
// defines and exports (FNMUTI_Plintor: string glue, stream shortcuts and the
// like). The core library itself leaves it undefined.
#define VESSIK_GLUE_API __attribute__((visibility("default")))

#endif
