#include "NetWork/NetKeySetting.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Logger.h"
#include "engine/file_utils.h"

namespace Dunmarrow {
namespace Net {
namespace {

std::mutex g_keyMutex;
unsigned char g_key[NP_KeyBlockKeyLen];
bool g_hasKey = false;
// The key is a line of seven characters; its file is read no further than this.
constexpr size_t kMaxKeyFileHead = 256;

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool isKeyBlockKeyText(const std::string& text) {
    if (text.size() != NP_KeyBlockKeyLen - 1) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

bool setKeyBlockKey(const std::string& text) {
    const bool usable = isKeyBlockKeyText(text);
    {
        std::lock_guard<std::mutex> guard(g_keyMutex);
        std::memset(g_key, 0, sizeof g_key);
        if (usable) std::memcpy(g_key, text.data(), text.size());
        g_hasKey = usable;
    }
    // Names the rule and the length, never the text.
    if (!usable)
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__,
                        "key-block key refused: it must be 7 digits or capital letters (got %zu characters)",
                        text.size());
    return usable;
}

void clearKeyBlockKey() {
    std::lock_guard<std::mutex> guard(g_keyMutex);
    std::memset(g_key, 0, sizeof g_key);
    g_hasKey = false;
}

bool hasKeyBlockKey() {
    std::lock_guard<std::mutex> guard(g_keyMutex);
    return g_hasKey;
}

bool copyKeyBlockKey(unsigned char out[NP_KeyBlockKeyLen]) {
    std::lock_guard<std::mutex> guard(g_keyMutex);
    std::memcpy(out, g_key, NP_KeyBlockKeyLen);
    return g_hasKey;
}

bool loadKeyBlockKey() {
    if (const char* env = std::getenv("DM_NET_KEY")) {
        std::string text = trimmed(env);
        if (!text.empty()) return setKeyBlockKey(text);
    }
    // Only the first line counts, so only the start of the file is read: a huge file costs
    // nothing, and one whose first line does not end soon is not a key file.
    bool read = false;
    const std::vector<uint8_t> head =
        eng::FileUtils::getInstance()->getFileHead("netkey.txt", kMaxKeyFileHead, &read);
    std::string text = trimmed(std::string(head.begin(), head.end()));
    size_t eol = text.find_first_of("\r\n");
    if (read && eol == std::string::npos && head.size() == kMaxKeyFileHead) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__,
                        "netkey.txt: no line end in its first %zu bytes; not a key file", kMaxKeyFileHead);
        clearKeyBlockKey();
        return false;
    }
    if (eol != std::string::npos) text = trimmed(text.substr(0, eol));
    if (text.empty()) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__,
                        "no key-block key: set DM_NET_KEY or put netkey.txt in the resources");
        clearKeyBlockKey();
        return false;
    }
    return setKeyBlockKey(text);
}

}  // namespace Net
}  // namespace Dunmarrow
