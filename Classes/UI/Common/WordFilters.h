#pragma once
// The word filters of role names, guild names and chat lines: the built-in forbidden entries
// and the sensitive-word list the table manager loads.
//
// Masking works on whole UTF-8 characters and writes one "*" per masked character straight
// into the result (no in-band markers), so text the player typed is never taken for a mark.
#include <cstddef>

namespace Dunmarrow {

constexpr int kExceptWordCount = 32;
// Matched byte for byte, in this order.
extern const char* const g_ExceptWords[kExceptWordCount];

// True for a null or empty text, and for a text holding a built-in entry or a (non-empty)
// sensitive word. The sensitive words count only once the tables have finished loading.
bool g_IsIncludeForbidWords(const char* text);

// Masks, in the zero-terminated text of a buffer of `capacity` bytes, the first occurrence of
// each built-in entry and then of each sensitive word, every character of a match becoming one
// "*". The result is never longer than the text; the buffer is zeroed past it.
void TransferIllegalWords(char* buffer, size_t capacity);

}  // namespace Dunmarrow
