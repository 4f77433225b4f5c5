#pragma once
// Loading a UTF-8 text file (byte-order mark, CR LF line ends) into lines.
#include <vector>

namespace Dunmarrow {

// Reads the file through the engine's file utilities and appends a pointer to each line to
// `lines`; the lines point into `data`, which the caller frees with delete[] when done with
// them (null when nothing was read: a missing or empty file). The mark EF BB BF is skipped when
// present (a file without it is reported and read from its first byte). Each CR LF ends a line;
// a bare LF also ends one and is reported. The text after the last line feed is the last line
// (empty when the file ends with a line feed). A line that is not well-formed UTF-8 is kept,
// written to the log as an error and counted in `badLines` when given (set to 0 first).
// Returns the number of entries in `lines`.
int LoadFileToLinesAndriod(std::vector<char*>& lines, const char* path, char*& data,
                           int* badLines = nullptr);

}  // namespace Dunmarrow
