#ifndef UTI_IMPL_UTI_SPAWNPIPEENDS_H
#define UTI_IMPL_UTI_SPAWNPIPEENDS_H

#include <cstdio>

class uti_Spawn;

// The parent's ends of the pipes of the spawn classes. An end is closed at
// most once: a closed descriptor reads -1, a closed stream null.

void uti_closePipeEnd(int& end);

// Closes the stream when one was opened (it owns the descriptor), else the
// descriptor.
void uti_closeSource(int& source, FILE*& stream);

// One line of the child's output into buffer, at most size - 1 characters
// up to and including a line feed; the stream is opened on the descriptor
// by the first call. The length read, or 0 with an empty buffer at the end
// of the output, after the source was closed, or for a size below 2 (which
// reads nothing).
int uti_getSourceLine(int& source, FILE*& stream, char* buffer, int size);

// The reap of a class with a source: uti_Spawn::Reap of the child, after
// which an ended child's source is closed. A wait without limit first reads
// and discards the child's output until the child ends: a child blocked on
// a full pipe would never end otherwise.
int uti_reapSource(uti_Spawn& child, int seconds, int& source, FILE*& stream);

#endif
