#pragma once
// The private chat store's per-role history file "<writable dir><role id>.bin": read once per
// role login into GameNet::g_chatMap, saved and emptied at the release of the login's data and
// at exit. Outside bytes are never trusted: counts and lengths are checked against what is
// left, and a message that could not be saved again (bad direction, a zero, not UTF-8) is
// skipped. The writer keeps at most kMaxMessagesPerFriend messages per friend (the newest) and
// kMaxFriendEntries friends, so no file it writes exceeds kMaxHistoryFileBytes, the read bound.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "GameLogic/Net/ChatHandlers.h"

namespace Dunmarrow {
namespace Platform {
constexpr size_t kChatMsgPathSize = 256;
// The current role's history file, built by ReadChatMsg; empty while none is known.
extern char g_ChatMsgPath[kChatMsgPathSize];
}  // namespace Platform

namespace PrivateChat {

using Store = std::map<uint64_t, std::list<GameNet::SRecordChatMsg>>;

constexpr int32_t kMaxTextLength = 1023;  // the direction byte included
constexpr size_t kMaxMessagesPerFriend = 100;
constexpr size_t kMaxFriendEntries = 200;  // above any level's friend limit
constexpr size_t kMaxHistoryFileBytes =
    4 + kMaxFriendEntries * (8 + 4 + kMaxMessagesPerFriend * (4 + 4 + static_cast<size_t>(kMaxTextLength)));

// Appends the file's messages to `into`, per friend in file order. False when the bytes are
// damaged (a count or length the rest cannot hold): what was read before the damage stays.
bool DecodeHistory(const std::vector<uint8_t>& bytes, Store& into);
// The file for `store`: friends in ascending id order, within the writer's caps.
std::vector<uint8_t> EncodeHistory(const Store& store);
// A message the file may hold: 's' or 'r', then valid UTF-8 without a zero byte.
bool IsStorableText(const std::string& text);

// The history-read flag (tests).
bool HistoryRead();

}  // namespace PrivateChat

// Builds the path of the current role and reads its file into the store, once per login; with
// no role loaded (id 0) nothing is read and the flag stays clear.
void ReadChatMsg();
// Saves the store to the path ReadChatMsg built and empties it; the flag and the path are
// cleared whether or not the save succeeded (a failed save drops the login's messages with one
// log line, so they never reach the next role's file).
void RecordChatMsg();
bool CompareMsgByTime(const GameNet::SRecordChatMsg& a, const GameNet::SRecordChatMsg& b);

}  // namespace Dunmarrow
