#pragma once
// Small text and memory helpers that every subsystem calls.
#include <cstddef>
#include <string>
#include <vector>

#include "Core/Logger.h"  // DM_PRINTF

namespace Dunmarrow {

// Formats into the next of 32 rotating 512-byte buffers and returns it (at most 511
// characters; longer output is cut). A result stays intact for the next 31 calls, so use it at
// once. Each thread has its own ring.
const char* sprintf_sp(const char* format, ...) DM_PRINTF(1, 2);

// Copies the source into a destination of `size` bytes: at most size - 1 bytes, cut at a
// character boundary, the rest zero-filled, always terminated inside the destination.
char* appStrcpy(char* destination, const char* source, size_t size);

// Copies at most n bytes of the source, never more than capacity - 1, cut at a character
// boundary; zero-fills up to min(n, capacity - 1) and writes the terminator there.
char* appSafeStrcpy(char* destination, size_t capacity, const char* source, size_t n);

// Formats a path into a destination of `capacity` bytes. A path that would not fit leaves the
// destination empty, logs an error record and answers false.
bool appFormatPath(char* destination, size_t capacity, const char* format, ...) DM_PRINTF(3, 4);

// Not null and not empty.
bool validString(const char* text);

// Suspends the calling thread (any thread).
void appSleep(unsigned int milliseconds);

void* appMemset(void* buffer, int value, size_t count);

// Splits a text at the separator and appends the pieces to the list (an empty piece where two
// separators touch; none after a separator at the very end; a remainder that is only a line
// break is not a piece). An empty separator makes the whole text one piece. Returns the number
// of entries in the list.
int ParseSToStrings(const std::string& text, const std::string& separator,
                    std::vector<std::string>& list);
int ParseSToStringsAndriod(const char* text, const char* separator, std::vector<std::string>& list);

}  // namespace Dunmarrow
