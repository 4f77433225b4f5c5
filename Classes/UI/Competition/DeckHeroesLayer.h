#pragma once
// Another player's lineup, read-only: head picture, name, level, total battle value and the 11
// deck heroes. Friend and guild records carry their deck directly; a ranked role's record is
// first turned into a friend-shaped one (its battle value the sum over all 17 hero entries, bench
// included). At most one is open; a second opening is ignored.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {
namespace GameNet {
struct SRankBaseInfo;
struct SSCFriendData;
struct SSAllianceMemberData;
struct SSDeckEntry;
}  // namespace GameNet

namespace Competition {

class CDeckHeroesLayer : public CFilterLayer, public IDeckHeroesLayer {
public:
    static constexpr int kPriority = -500;

    static CDeckHeroesLayer* create() { return eng::createAutoreleased<CDeckHeroesLayer>(); }
    CDeckHeroesLayer();
    ~CDeckHeroesLayer() override;
    bool init() override;
    void onExit() override;

    void SetFriendRoleInfo(const GameNet::SSCFriendData* record, int battleValue, bool showDelete);
    void SetAllianceMemberInfo(const GameNet::SSAllianceMemberData* member, int battleValue);
    void initLayerInfo(const GameNet::SRankBaseInfo* record);

    void CloseLayer() override;
    void OnBtnDelete();
    uint64_t GetFriendId() const { return m_qwFriendId; }

private:
    // The filling shared by the three records: `deck` holds the 11 shown entries.
    void FillCommon(const char* name, size_t nameSize, uint8_t look, uint16_t level, const GameNet::SSDeckEntry* deck,
                    int battleValue);
    void ShowDelete(bool show);

    uint64_t m_qwFriendId = 0;
};

// The open pop-up, or null.
CDeckHeroesLayer* DeckHeroesLayer();

// The friend-shaped record of a ranked role: id 0, the name cut to 23 bytes at a character
// boundary, look, level, the first 11 hero entries. Answers the sum of the battle values of all
// 17 entries.
int64_t BuildFriendRecord(const GameNet::SRankBaseInfo& record, GameNet::SSCFriendData& out);
// A battle value as the pop-up shows it: at most 2,147,483,647.
int ShownBattleValue(int64_t value);

// The openers; each does nothing while a pop-up is open or when the record is null.
void showCompetitionDeckHeroesInfo(const GameNet::SRankBaseInfo* record);
void showFriendDeckHeroesInfo(const GameNet::SSCFriendData* record, int battleValue, bool showDelete);
void showAllianceDeckHeroesInfo(const GameNet::SSAllianceMemberData* member, int battleValue);

}  // namespace Competition
}  // namespace Dunmarrow
