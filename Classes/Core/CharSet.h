#pragma once
// UTF-8 as bytes: the structural validity test applied to chat lines from the server, and the
// cut point that keeps a shortened text from ending inside a character.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {

// True when the zero-terminated text is structurally well-formed UTF-8: every lead byte is
// 0x00-0x7F, 0xC0-0xFD and is followed by the continuation bytes its length asks for (five-
// and six-byte forms, overlong forms and surrogates pass). `length` receives the byte length;
// on false `position` receives the index of the first bad sequence's lead byte. A null or
// empty text is false with both outputs 0. The text is read up to its terminator or
// `capacity` bytes, whichever comes first (for fixed-size fields that may lack a terminator).
bool IsLegalUtf8String(const char* text, int32_t& length, int32_t& position,
                       size_t capacity = static_cast<size_t>(-1));

// True when `size` bytes starting at `start` lie inside `length` bytes and every byte after
// the first is a continuation byte (10xxxxxx).
bool IsLegalUtf8Word(const char* text, int32_t length, int32_t start, int32_t size);

// How many of the first `length` bytes of text to keep when at most `room` bytes fit, so that
// the kept part does not end inside a character. Equals length when it fits.
size_t Utf8CutLength(const char* text, size_t length, size_t room);

}  // namespace Dunmarrow
