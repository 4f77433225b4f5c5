/*
 * Turns a table string and a typed argument list into text in two passes: a parse records where
 * each conversion sits and what kind it takes, then a copy replaces each recorded span. Nothing is
 * formatted until the whole list has matched, so one bad conversion leaves the entire string as it
 * was. The other public functions end in FormatChecked and share its handling of null and
 * mismatched text.
 */
#include "UI/Common/GameStringFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Config/GameString.h"
#include "Core/Logger.h"

namespace Dunmarrow {
namespace Game {
namespace {

constexpr size_t kMaxWidthDigits = 2;  // widths and precisions up to 99: a table cannot ask for megabytes

struct Conversion {
    size_t at = 0;      // position of '%'
    size_t length = 0;  // '%' to the letter, both included
    FormatArg::Kind kind = FormatArg::kInt;
    std::string modifiers;  // flags, width and precision, without '%' and the letter
    char letter = 'd';
};

size_t skipDigits(const char* text, size_t j) {
    while (std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    return j;
}

// Every conversion of the text, in order; false when one is not of the three kinds (a bare
// '%' at the end, "%n", "%p", length modifiers, a width on "%s" ...). "%%" is no conversion.
bool parseConversions(const char* text, std::vector<Conversion>& out) {
    for (size_t i = 0; text[i] != '\0'; ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        Conversion c;
        c.at = i;
        size_t j = i + 1;
        while (text[j] != '\0' && std::strchr("-+ 0#", text[j])) ++j;
        size_t end = skipDigits(text, j);
        // Counted in digits, not by value: "%99d" passes, while "%100d" and even "%007d" with its
        // zeros taken as flags are judged on what is left after the flags.
        if (end - j > kMaxWidthDigits) return false;
        j = end;
        bool precision = false;
        if (text[j] == '.') {
            precision = true;
            end = skipDigits(text, j + 1);
            if (end - (j + 1) > kMaxWidthDigits) return false;
            j = end;
        }
        const char letter = text[j];
        // Must come before the strchr tests: strchr also finds the terminator of its own list, so
        // '\0' would pass as a letter.
        if (letter == '\0') return false;
        if (std::strchr("diu", letter) && !precision) {
            c.kind = FormatArg::kInt;
        } else if (std::strchr("feEgG", letter) || letter == 'F') {
            c.kind = FormatArg::kFloat;
        } else if (letter == 's' && j == i + 1) {
            c.kind = FormatArg::kText;
        } else {
            return false;
        }
        c.modifiers.assign(text + i + 1, j - i - 1);
        c.letter = letter;
        c.length = j - i + 1;
        out.push_back(c);
        // Stops on the letter; the loop's own ++i then moves past it.
        i = j;
    }
    return true;
}

std::string convert(const Conversion& c, const FormatArg& arg) {
    // snprintf cuts a longer number to 159 characters and still terminates it; an integer at width
    // 99 fits whole.
    char buffer[160];
    // Text bypasses the buffer, so its length is not limited.
    if (c.kind == FormatArg::kText) return arg.s;
    if (c.kind == FormatArg::kInt) {
        // FormatArg holds each integer as long long, so the format needs "ll" to read it at full
        // size: "%05d" becomes "%05lld".
        const std::string format = "%" + c.modifiers + "ll" + c.letter;
        // The cast restores values above the signed range, which FormatArg stored as negative
        // numbers.
        if (c.letter == 'u')
            std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<unsigned long long>(arg.i));
        else
            std::snprintf(buffer, sizeof buffer, format.c_str(), arg.i);
    } else {
        const std::string format = "%" + c.modifiers + c.letter;
        std::snprintf(buffer, sizeof buffer, format.c_str(), arg.f);
    }
    return buffer;
}

const char* kindName(FormatArg::Kind kind) {
    switch (kind) {
        case FormatArg::kInt: return "integer";
        case FormatArg::kFloat: return "float";
        default: return "text";
    }
}

std::string argumentKinds(std::initializer_list<FormatArg> args) {
    std::string kinds;
    for (const FormatArg& a : args) {
        if (!kinds.empty()) kinds += ", ";
        kinds += kindName(a.kind);
    }
    return kinds.empty() ? "none" : kinds;
}

}  // namespace

std::string FormatChecked(const char* text, std::initializer_list<FormatArg> args) {
    if (!text) return std::string();
    std::vector<Conversion> conversions;
    bool match = parseConversions(text, conversions) && conversions.size() == args.size();
    // Indexing the arguments by k stays in range because match is true only when both counts are
    // equal.
    for (size_t k = 0; match && k < conversions.size(); ++k) match = conversions[k].kind == args.begin()[k].kind;
    if (!match) {
        Logger::LogWarn("game string shown unformatted: its conversions do not match the arguments (%s)",
                        argumentKinds(args).c_str());
        return text;
    }
    std::string out;
    size_t next = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        if (next < conversions.size() && i == conversions[next].at) {
            out += convert(conversions[next], args.begin()[next]);
            // One less than the length because the loop adds one: "%5d" at 4 has length 3, so i
            // becomes 6 and the copy goes on at 7.
            i += conversions[next].length - 1;
            ++next;
        } else if (text[i] == '%' && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatGameString(unsigned id, std::initializer_list<FormatArg> args) { return FormatChecked(GameString(id), args); }

std::string FormatIntString(const char* text, long long value) { return FormatChecked(text, {value}); }

std::string FormatGameStringInt(unsigned id, long long value) { return FormatIntString(GameString(id), value); }

std::string FormatTextString(const char* text, const std::string& value) { return FormatChecked(text, {value}); }

}  // namespace Game
}  // namespace Dunmarrow
