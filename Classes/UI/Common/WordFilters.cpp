/*
 * Checks and masks player text against the built-in entries and then the loaded sensitive words.
 * The check stops at the first hit, while masking works on a string copy, one entry after another,
 * and writes the result back into the caller's buffer.
 */
#include "UI/Common/WordFilters.h"

#include <cstring>
#include <string>

#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {

// Order matters to masking: "//" comes before "/", so both slashes of a pair are starred at once.
// Entries such as "\\r" are a backslash and a letter, not a control character. A missing entry
// would leave a null pointer that both filters would use.
const char* const g_ExceptWords[kExceptWordCount] = {
    "//", "/", "/*", "*/", "\\\\", "\\", "\\r", "\\n", "\\t", "\\b", " ", "`", "'", "' ", "-", "=",
    "%", ";", "(", ")", "%", "+", ">", "<", "--", "[", "]", "GM", "gm",
    "\xEF\xBC\xA7\xEF\xBC\xAD",  // full-width G M
    "\xEF\xBD\x87\xEF\xBD\x8D",  // full-width g m
    "\xE9\x94\x9B\xD1\x8D\xE8\xBE\x91",
};

namespace {

// The sensitive words, once the resource thread no longer writes them.
const GetRidOfSensenitiveWord* sensitiveWords() {
    if (!GGameDataMgr || !GGameDataMgr->IsLoaded()) return nullptr;
    return &GGameDataMgr->m_SensitiveWord;
}

// Bytes of the character whose lead byte is at `at`, never past `end`.
size_t characterBytes(const std::string& text, size_t at, size_t end) {
    // A stray continuation byte or an invalid lead counts as one byte, so the masking loop always
    // moves forward.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t bytes = 1;
    if (lead >= 0xF0 && lead <= 0xF7) bytes = 4;
    else if (lead >= 0xE0) bytes = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC0) bytes = 2;
    return at + bytes > end ? end - at : bytes;
}

void maskFirst(std::string& text, const std::string& word) {
    if (word.empty()) return;
    const size_t at = text.find(word);
    if (at == std::string::npos) return;
    const size_t end = at + word.size();
    std::string stars;
    // Counts characters before the replacement shifts the text: the full-width G M entry takes six
    // bytes and becomes two stars.
    for (size_t i = at; i < end; i += characterBytes(text, i, end)) stars += '*';
    text.replace(at, word.size(), stars);
}

}  // namespace

bool g_IsIncludeForbidWords(const char* text) {
    if (!text || !*text) return true;
    for (const char* entry : g_ExceptWords)
        if (std::strstr(text, entry)) return true;
    if (const GetRidOfSensenitiveWord* words = sensitiveWords()) {
        for (const std::string& word : *words)
            if (!word.empty() && std::strstr(text, word.c_str())) return true;
    }
    return false;
}

void TransferIllegalWords(char* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return;
    const size_t length = strnlen(buffer, capacity);
    if (length == 0) return;
    std::string text(buffer, length);
    for (const char* entry : g_ExceptWords) maskFirst(text, entry);
    if (const GetRidOfSensenitiveWord* words = sensitiveWords()) {
        for (const std::string& word : *words) maskFirst(text, word);
    }
    // Masking only shortens: the result fits where the text was.
    std::memset(buffer, 0, length);
    std::memcpy(buffer, text.data(), text.size());
    // Text that fills the whole capacity gets no terminator, as that byte would lie past the
    // buffer.
    if (length < capacity) buffer[length] = '\0';
}

}  // namespace Dunmarrow
