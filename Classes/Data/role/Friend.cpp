/*
 * Turns friend records into CFriend objects and keeps the last search's results in a global list
 * that owns them. A single result clears the list and then takes the same add path as random ones,
 * so existing friends are left out either way.
 */
#include "Data/role/Friend.h"

#include "Data/role/Player.h"

namespace Dunmarrow {
namespace Data {

std::vector<CFriend*> g_NowSearchRandomFriends;

CFriend* CFriend::ConstructFullFriend(const GameNet::SSCFriendData* record) {
    if (!record) return nullptr;
    CFriend* f = new CFriend();
    f->SetUniqueID(record->qwRoleId);
    f->SetDetailInfo(*record);
    return f;
}

void CFriend::SetDetailInfo(const GameNet::SSCFriendData& record) {
    m_sRecord = record;
    m_sRecord.szName[sizeof m_sRecord.szName - 1] = '\0';  // the name is shown and compared as text
    // Summed in 64 bits and clamped, so large deck values cannot wrap; entries with hero id 0 add
    // nothing.
    int64_t sum = 0;
    for (const GameNet::SSDeckEntry& e : m_sRecord.sDeck)
        if (e.wHeroId != 0) sum += e.iBattleVal;
    m_iBattleVal = static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
}

void AddSearchRandomFriend(const GameNet::SSCFriendData& record) {
    if (g_player.GetFriend(record.qwRoleId)) return;
    g_NowSearchRandomFriends.push_back(CFriend::ConstructFullFriend(&record));
}

void AddOneSearchFriend(const GameNet::SSCFriendData& record) {
    clearSearchRandomFriendsList();
    AddSearchRandomFriend(record);
}

void clearSearchRandomFriendsList() {
    // Deletes the objects, so pointers handed out by getSearchRandomFriend end here.
    for (CFriend* f : g_NowSearchRandomFriends) delete f;
    g_NowSearchRandomFriends.clear();
}

CFriend* getSearchRandomFriend(int index) {
    return index >= 0 && index < static_cast<int>(g_NowSearchRandomFriends.size()) ? g_NowSearchRandomFriends[static_cast<size_t>(index)] : nullptr;
}

int getSearchRandomFriendsSum() { return static_cast<int>(g_NowSearchRandomFriends.size()); }

}  // namespace Data
}  // namespace Dunmarrow
