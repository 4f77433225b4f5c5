#include "UI/Common/GameStringFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Config/GameString.h"
#include "Core/Logger.h"

namespace Dunmarrow {
namespace Game {
namespace {

// The position of the one integer conversion, the part after '%' copied to `conversion`; -1 when the
// text holds none, more than one or any other conversion. "%%" is a plain percent sign.
long findOneIntConversion(const char* text, std::string& conversion) {
    long found = -1;
    for (long i = 0; text[i] != '\0'; ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        long j = i + 1;
        while (text[j] != '\0' && std::strchr("-+ 0#", text[j])) ++j;
        while (std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        const char c = text[j];
        if (found >= 0 || (c != 'd' && c != 'i' && c != 'u')) return -1;
        conversion.assign(text + i + 1, static_cast<size_t>(j - i - 1));
        conversion += c;
        found = i;
        i = j;
    }
    return found;
}

}  // namespace

std::string FormatIntString(const char* text, long long value) {
    if (!text) return std::string();
    std::string conversion;
    const long at = findOneIntConversion(text, conversion);
    if (at < 0) {
        Logger::LogWarn("game string shown unformatted: it holds no single integer conversion");
        return text;
    }
    const char conv = conversion.back();
    conversion.pop_back();
    const std::string format = "%" + conversion + "ll" + conv;
    char number[64];
    std::snprintf(number, sizeof number, format.c_str(), value);
    std::string out;
    const long skip = static_cast<long>(conversion.size()) + 2;  // '%', the flags and width, the letter
    for (long i = 0; text[i] != '\0'; ++i) {
        if (i == at) {
            out += number;
            i += skip - 1;
        } else if (text[i] == '%' && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatGameStringInt(unsigned id, long long value) { return FormatIntString(GameString(id), value); }

std::string FormatTextString(const char* text, const std::string& value) {
    if (!text) return std::string();
    long at = -1;
    for (long i = 0; text[i] != '\0'; ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        if (at >= 0 || text[i + 1] != 's') {
            Logger::LogWarn("text shown unformatted: it holds no single plain text conversion");
            return text;
        }
        at = i++;
    }
    if (at < 0) {
        Logger::LogWarn("text shown unformatted: it holds no single plain text conversion");
        return text;
    }
    std::string out;
    for (long i = 0; text[i] != '\0'; ++i) {
        if (i == at) {
            out += value;
            ++i;
        } else if (text[i] == '%' && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Game
}  // namespace Dunmarrow
