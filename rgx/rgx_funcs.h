#ifndef RGX_RGX_FUNCS_H
#define RGX_RGX_FUNCS_H

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "rgx/rgx_ReIterator.h"
#include "typ/plintor_api.h"

// Perl-compatible regular expressions, compiled once per thread and kept in
// the thread's rgx_ReCompileCache.
//
// A pattern that does not compile raises nex_TextException "rgx_match: error
// in regex at offset <offset>: <reason>" on every use; a matcher failure
// raises "rgx_match: exec error: <code>". Running out of memory raises
// std::bad_alloc. A text longer than the strings' limit of 0x7FFFFFFF bytes,
// given or made, raises std::length_error, as the strings do. A thread other
// than the one that started the library that matches must, before it ends,
// run its per-thread finalisers (thr_ThrSingletonRegistry::FinalizeThread)
// and then thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize(), which
// FinalizeThread leaves alone; otherwise its cache is lost.

// Matches the pattern against the subject up to its first NUL (null reads
// ""), from its first character. No match gives the empty iterator. A
// subject longer than 0x7FFFFFFF bytes raises std::length_error before the
// pattern is compiled or matched.
PLINTOR_API rgx_ReIterator rgx_match(cow_String const& pattern, char const* subject);
// The same for the pattern's and the subject's texts up to their first NUL;
// the iterator shares a subject that holds no NUL instead of copying it.
PLINTOR_API rgx_ReIterator rgx_match(cow_String const& pattern, cow_String const& subject);

// The pieces of the subject between matches. Each match is looked for in the
// rest of the subject after the previous one, as a subject of its own (so ^
// matches at the start of each rest). A match at the start of the rest adds
// no piece, so leading and repeated separators give no empty pieces; the rest
// after the last match is always the last piece (empty after a trailing
// separator). A pattern that matches the empty text at the start of a
// non-empty rest cuts off its first character as a piece: the empty pattern
// splits "ab" into "a", "b" and "".
PLINTOR_API cow_List<cow_String> rgx_split(cow_String const& pattern, cow_String const& subject);

// The elements in order with the separator between neighbours. A result
// longer than 0x7FFFFFFF bytes raises std::length_error before any is built.
PLINTOR_API cow_String rgx_join(cow_List<cow_String> const& list, cow_String const& separator);

// The subject with at most count matches replaced, each looked for in the
// rest after the previous one as in rgx_split. The replacement's references
// are expanded once, against the first match, and that text replaces every
// match: "$" and the run of digits 1-9 after it the group of that number,
// "$&" the whole match, "$'" the text after it, "$`" the text before it.
// Digits 1-9 only form a number: "$10" is group 1 and a literal 0. A group
// that took no part, or a number past the groups however large, gives the
// empty text. Every other "$" is kept, and so is all from the replacement's
// first NUL on: references are read only before it. An empty match at the
// start of a non-empty rest inserts the replacement before the rest's first
// character and steps over it.
PLINTOR_API cow_String rgx_subn(cow_String const& pattern, cow_String const& replacement,
                                cow_String const& subject, int count);

#endif
