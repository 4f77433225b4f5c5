#pragma once
// The chapter star rewards of one big chapter and mission kind: one row per frame into the list,
// each with its stars needed, up to four awards and a claim button (11,8) that is live only when
// the player's stars reach the row and it was not taken. Kind 3 is view-only.
#include <cstdint>

#include "Data/doc/MissionData.h"
#include "Engine/GameLayer.h"
#include "UI/Seams/EventPageSeams.h"

namespace eng::ui {
class Button;
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

namespace LvRewardLayout {
inline constexpr const char kFile[] = "json/chuangguan_layer.json";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kList[] = "2";
// Inside a row.
inline constexpr int kStarLabelTag = 4;
inline constexpr int kClaimBtnTag = 3;
inline constexpr const char kClaimable[] = "json/texture/btn/btn_lingqu_004.png";
inline constexpr const char kClaimPressed[] = "json/texture/btn/btn_lingqu_005.png";
inline constexpr const char kTooFewStars[] = "json/texture/btn/btn_lingqu_006.png";
inline constexpr const char kTaken[] = "json/texture/btn/btn_lingqu_007.png";
}  // namespace LvRewardLayout

class CBattleLvRewardLayer : public CFilterLayer, public IBattleLvRewardLayer {
public:
    static constexpr int kPriority = -100;
    static CBattleLvRewardLayer* create() { return eng::createAutoreleased<CBattleLvRewardLayer>(); }
    CBattleLvRewardLayer();
    ~CBattleLvRewardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void initializa_RankInfo(int kind);
    void ReceiveFromServerRefresh() override;
    void OnClaim(int index);
    void OnBtnClose();

    int kind() const { return m_iKind; }
    int bigChapter() const { return m_iBigChapter; }
    int addedRows() const { return m_iAdded; }
    int rowCount() const { return m_Group.iRowNum; }
    eng::ui::ListView* list() const { return m_pList; }
    eng::ui::Button* claimButton(int index) const;

private:
    void fillRow(eng::ui::Widget* row, int index);
    void initItemButton(eng::ui::Widget* row, int index);

    eng::ui::ListView* m_pList = nullptr;
    int32_t m_iKind = 0;
    int32_t m_iBigChapter = 0;
    CBattleLvRewardData::SGroup m_Group;
    int32_t m_iAdded = 0;
};
extern CBattleLvRewardLayer* g_pBattleLvRewardLayerBox;

// The list index of the row being claimed.
extern int32_t g_iChapterRewardIndex;

void OpenBattleLvRewardLayer(int kind);

}  // namespace Dunmarrow
