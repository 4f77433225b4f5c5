/*
 * Keeps the private chat store in one binary file per role. ReadChatMsg finds the path from the
 * role id, decodes the file and puts its messages in front of those already in GameNet::g_chatMap;
 * RecordChatMsg encodes the store to the same path and resets everything for the next role. The
 * file is a friend count, then for each friend an 8-byte id and a message count, then for each
 * message its time, its length and its bytes. DecodeHistory and EncodeHistory must agree on this
 * layout and on the text limit.
 */
#include "UI/Chat/Private/PrivateChatHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "Config/SavedFile.h"
#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Paths/PlatformPaths.h"

namespace Dunmarrow {
namespace Platform {
char g_ChatMsgPath[kChatMsgPathSize] = {};
}  // namespace Platform

namespace PrivateChat {

namespace {

// Set once a role id is known, even when the file is missing or its path too long, so one login
// makes one attempt; RecordChatMsg clears it.
bool s_bHistoryRead = false;

// A forward cursor over the file's bytes. Each read checks what is left first and, when it fails,
// moves nothing. It holds a reference, so the vector must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    size_t left() const { return m_bytes.size() - m_at; }
    bool i32(int32_t& v) {
        if (left() < 4) return false;
        v = Config::getI32(&m_bytes[m_at]);
        m_at += 4;
        return true;
    }
    bool u64(uint64_t& v) {
        if (left() < 8) return false;
        v = 0;
        // Lowest byte first, the mirror of putU64: the bytes 01 02 followed by six zeros give
        // 0x0201, which is 513.
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += 8;
        return true;
    }
    bool text(size_t n, std::string& out) {
        if (left() < n) return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), n);
        m_at += n;
        return true;
    }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

void putU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The ids of the friends the writer keeps: all, or the kMaxFriendEntries whose newest
// message is the most recent.
std::set<uint64_t> keptFriends(const Store& store) {
    std::set<uint64_t> kept;
    if (store.size() <= kMaxFriendEntries) {
        for (const auto& entry : store) kept.insert(entry.first);
        return kept;
    }
    std::vector<std::pair<int64_t, uint64_t>> byNewest;
    for (const auto& entry : store) {
        // A friend with an empty list keeps -1 and so ranks behind even a message of time 0.
        int64_t newest = -1;
        for (const auto& m : entry.second) newest = std::max<int64_t>(newest, m.dwTime);
        byNewest.emplace_back(newest, entry.first);
    }
    std::sort(byNewest.begin(), byNewest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Indexing up to the cap is in range because smaller stores returned above.
    for (size_t i = 0; i < kMaxFriendEntries; ++i) kept.insert(byNewest[i].second);
    return kept;
}

}  // namespace

bool HistoryRead() { return s_bHistoryRead; }

bool IsStorableText(const std::string& text) {
    if (text.empty() || (text[0] != 's' && text[0] != 'r')) return false;
    if (text.find('\0') != std::string::npos) return false;
    // A lone direction byte is an empty message and counts as storable without a UTF-8 check.
    if (text.size() == 1) return true;
    int32_t length = 0, bad = 0;
    return IsLegalUtf8String(text.c_str() + 1, length, bad) && static_cast<size_t>(length) == text.size() - 1;
}

bool DecodeHistory(const std::vector<uint8_t>& bytes, Store& into) {
    Reader in(bytes);
    int32_t friends = 0;
    if (!in.i32(friends) || friends < 0) return false;
    // Every count is met by the bytes it announces; a count larger than the rest stops at
    // the first block that is not there.
    for (int32_t f = 0; f < friends; ++f) {
        uint64_t id = 0;
        int32_t messages = 0;
        if (!in.u64(id) || !in.i32(messages) || messages < 0) return false;
        // A friend with no messages still gets an entry, and an id that occurs twice adds to the
        // same list.
        auto& list = into[id];
        for (int32_t m = 0; m < messages; ++m) {
            int32_t time = 0, length = 0;
            std::string text;
            if (!in.i32(time) || !in.i32(length)) return false;
            // The sign is tested before the cast, since a negative length would turn into a huge
            // size_t.
            if (length < 0 || length > kMaxTextLength || !in.text(static_cast<size_t>(length), text)) return false;
            // The text's bytes are already consumed, so skipping it leaves the reader at the next
            // message.
            if (!IsStorableText(text)) continue;
            list.push_back({std::move(text), static_cast<uint32_t>(time)});
        }
    }
    return true;
}

// Counts are written ahead of what they count, so the friends and messages to leave out are
// settled first. One friend takes at most 12 + 100 * 1031 = 103112 bytes.
std::vector<uint8_t> EncodeHistory(const Store& store) {
    const std::set<uint64_t> kept = keptFriends(store);
    std::vector<uint8_t> out;
    Config::putI32(out, static_cast<int32_t>(kept.size()));
    for (const auto& entry : store) {
        if (!kept.count(entry.first)) continue;
        std::vector<const GameNet::SRecordChatMsg*> messages;
        for (const auto& m : entry.second)
            if (m.strText.size() <= static_cast<size_t>(kMaxTextLength)) messages.push_back(&m);
        // The newest stay: the list holds the friend's messages oldest first.
        const size_t skip = messages.size() > kMaxMessagesPerFriend ? messages.size() - kMaxMessagesPerFriend : 0;
        putU64(out, entry.first);
        Config::putI32(out, static_cast<int32_t>(messages.size() - skip));
        for (size_t i = skip; i < messages.size(); ++i) {
            Config::putI32(out, static_cast<int32_t>(messages[i]->dwTime));
            Config::putI32(out, static_cast<int32_t>(messages[i]->strText.size()));
            out.insert(out.end(), messages[i]->strText.begin(), messages[i]->strText.end());
        }
    }
    return out;
}

}  // namespace PrivateChat

void ReadChatMsg() {
    using namespace PrivateChat;
    if (s_bHistoryRead) return;
    const uint64_t roleId = Data::g_player.GetPlayerData().qwRoleID;
    if (roleId == 0) return;  // no role loaded: its file is not known yet
    s_bHistoryRead = true;
    char path[Platform::kChatMsgPathSize];
    const int n = std::snprintf(path, sizeof path, "%s%llu.bin", Platform::g_RootWritePath,
                                static_cast<unsigned long long>(roleId));
    // snprintf returns the full length it needed, so 256 or more means the path was cut; an empty
    // global path then tells RecordChatMsg there is no file.
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) {
        Platform::g_ChatMsgPath[0] = '\0';
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "the private chat history path does not fit %d bytes: not read or saved",
                        static_cast<int>(sizeof path));
        return;
    }
    std::memcpy(Platform::g_ChatMsgPath, path, static_cast<size_t>(n) + 1);
    std::vector<uint8_t> bytes;
    if (!Config::readSavedFile(path, bytes, kMaxHistoryFileBytes)) return;  // missing: an empty history
    Store fromFile;
    if (!DecodeHistory(bytes, fromFile))
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s is damaged: the messages before the damage are kept", path);
    // The file's messages are older than any the handler stored before this first read.
    for (auto& entry : fromFile) {
        auto& list = GameNet::g_chatMap[entry.first];
        // splice moves the nodes without copying any text.
        list.splice(list.begin(), entry.second);
    }
}

void RecordChatMsg() {
    using namespace PrivateChat;
    // An empty store writes nothing, so a file already on disk stays as it is.
    if (!GameNet::g_chatMap.empty()) {
        const std::string path = Platform::g_ChatMsgPath;
        if (path.empty()) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "private messages without a history file: dropped");
        } else if (!Config::writeSavedFile(path, EncodeHistory(GameNet::g_chatMap))) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s not saved: this login's private messages are dropped",
                            path.c_str());
        }
    }
    // Whatever became of the save, the next role starts clean.
    GameNet::g_chatMap.clear();
    s_bHistoryRead = false;
    Platform::g_ChatMsgPath[0] = '\0';
}

bool CompareMsgByTime(const GameNet::SRecordChatMsg& a, const GameNet::SRecordChatMsg& b) {
    // Equal times compare as not less, which list::sort needs to keep their order.
    return static_cast<int32_t>(a.dwTime) < static_cast<int32_t>(b.dwTime);
}

}  // namespace Dunmarrow
