#pragma once
// A friend or a friend application, and the results of the last friend search.
#include "Data/role/GameObject.h"
#include "Data/role/RoleRecords.h"

#include <cstdint>
#include <vector>

namespace Dunmarrow {
namespace Data {

class CFriend : public CGameObject {
public:
    ~CFriend() override = default;

    // Null for a null record.
    static CFriend* ConstructFullFriend(const GameNet::SSCFriendData* record);
    void SetDetailInfo(const GameNet::SSCFriendData& record);

    const GameNet::SSCFriendData& GetRecord() const { return m_sRecord; }
    int32_t GetTotalBattleVal() const { return m_iBattleVal; }
    uint8_t GetUnreadChat() const { return m_byUnreadChat; }
    void SetUnreadChat(uint8_t v) { m_byUnreadChat = v; }
    uint8_t GetApplication() const { return m_byApplication; }
    void SetApplication(uint8_t v) { m_byApplication = v; }
    uint8_t GetNewFriend() const { return m_byNewFriend; }
    void SetNewFriend(uint8_t v) { m_byNewFriend = v; }
    // Set by the search box once the player asked this candidate for friendship.
    uint8_t GetRequestSent() const { return m_byRequestSent; }
    void SetRequestSent(uint8_t v) { m_byRequestSent = v; }

private:
    CFriend() : CGameObject(ET_FRIEND) {}
    GameNet::SSCFriendData m_sRecord;
    int32_t m_iBattleVal = 0;
    uint8_t m_byUnreadChat = 0;
    uint8_t m_byApplication = 0;
    uint8_t m_byNewFriend = 0;
    uint8_t m_byRequestSent = 0;
};

// The friends found by the last search; the list owns them.
extern std::vector<CFriend*> g_NowSearchRandomFriends;
void AddSearchRandomFriend(const GameNet::SSCFriendData& record);
void AddOneSearchFriend(const GameNet::SSCFriendData& record);
void clearSearchRandomFriendsList();
CFriend* getSearchRandomFriend(int index);
int getSearchRandomFriendsSum();

}  // namespace Data
}  // namespace Dunmarrow
