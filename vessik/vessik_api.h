#ifndef VESSIK_VESSIK_API_H
#define VESSIK_VESSIK_API_H

// Marks what the core library exports; everything else is hidden.
#define VESSIK_API __attribute__((visibility("default")))

#endif
