/*
 * Fills one reward row and sends its claim. InitItemInfo stores the tab and index, shows or hides
 * widgets to suit the tab, looks up the table row and hands it to ShowItemInfo, which draws the
 * reward pictures. BtnClaim looks the row up again from the stored pair, so a press acts on
 * whatever the row was last filled with. The table view reuses these rows, so a fill has to undo
 * what the one before it left behind.
 */
#include "UI/BattleValue/ActivityCellItemLayer.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/ActivityInfoData.h"
#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/RankListData.h"
#include "UI/BattleValue/BattleValueActivityLayer.h"
#include "UI/BattleValue/BattleValueLayouts.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/WidgetHelpers.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

// The four pictures stand 110 apart: at x 230, 340, 450 and 560 on the rank-reward tab, and 40
// further right on the other, where the battle value to reach needs the room.
constexpr float kRewardStep = 110, kRewardY = 80, kRewardScale = 0.8f;
constexpr float kRewardXRankTab = 230, kRewardXOther = 270;

// Table rows count from 1 and cells from 0, so cell 0 reads row 1. The result is null without a
// data manager or a matching row, and callers must check it.
const SActivityBasicData* rowOf(int tab, int index) {
    const SActivityBasicData* row = GGameDataMgr ? GGameDataMgr->GetBattleValueActivityInfo(tab, index + 1) : nullptr;
    if (!row) LOG_TRACE_INFO("GetBattleValueActivityInfo", __LINE__, "tab %d has no row %d", tab, index + 1);
    return row;
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace

eng::ui::Widget* CActivityCellItemLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

// The claim handler is installed once here; whether the button takes a touch is decided again at
// each InitItemInfo.
bool CActivityCellItemLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ActivityCellLayout::kFile, true)) return false;
    OnTouchEnded(find(ActivityCellLayout::kClaimBtn), [this] { BtnClaim(); });
    return true;
}

// May run many times on one row object. The tab and index are stored first because ShowItemInfo
// and BtnClaim read them.
void CActivityCellItemLayer::InitItemInfo(int tab, int index) {
    using namespace ActivityCellLayout;
    m_iTab = tab;
    m_iIndex = index;
    char text[24];
    std::snprintf(text, sizeof text, "%d", index + 1);
    // The number is written on both tabs, then hidden on the reach tab.
    if (auto* number = dynamic_cast<eng::ui::LabelAtlas*>(find(kRankNumber)))
        number->setProperty(text, BattleValuePictures::kDigits, BattleValuePictures::kDigitWidth,
                            BattleValuePictures::kDigitHeight, "0");
    const bool rankTab = tab == BVT_REWARD;
    setShown(find(kRankImage), tab != BVT_FINISHED);
    setShown(find(kRankNumber), tab != BVT_FINISHED);
    setShown(find(kTargetImage), !rankTab);
    setShown(find(kTarget), !rankTab);
    auto* claim = dynamic_cast<eng::ui::Button*>(find(kClaimBtn));
    setShown(claim, !rankTab);
    if (claim) claim->setTouchEnabled(!rankTab);

    const SActivityBasicData* row = rowOf(tab, index);
    if (!row) {
        // Nothing to show or claim.
        ShowItemInfo(nullptr);
        // The button was enabled above for the reach tab, so a missing row has to switch it off
        // again.
        if (claim) claim->setTouchEnabled(false);
        return;
    }
    if (tab == BVT_FINISHED) {
        if (auto* target = dynamic_cast<eng::ui::Label*>(find(kTarget))) {
            std::snprintf(text, sizeof text, "%d", row->iThreshold);
            target->setText(text);
        }
        if (claim) {
            // The claimed flag is tested before the value, since a claimed row has normally
            // reached its threshold too. With a threshold of 5000, an own value of 4999 shows "not
            // yet" and 5000 can be claimed, unless the flag is already set.
            if (row->bAwardFlag) {
                claim->loadTextureNormal(BattleValuePictures::kClaimed);
                claim->setTouchEnabled(false);
            } else if (CRankListData::ShareData()->getSelfValue() < row->iThreshold) {
                claim->loadTextureNormal(BattleValuePictures::kNotYet);
                claim->setTouchEnabled(false);
            } else {
                claim->loadTextureNormal(BattleValuePictures::kClaimable);
                claim->loadTexturePressed(BattleValuePictures::kClaimPressed);
                claim->setTouchEnabled(true);
            }
        }
    }
    ShowItemInfo(row);
}

// A null row hides all four pictures.
void CActivityCellItemLayer::ShowItemInfo(const SActivityBasicData* row) {
    const float x0 = m_iTab == BVT_REWARD ? kRewardXRankTab : kRewardXOther;
    for (int j = 0; j < 4; ++j) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(find(ActivityCellLayout::kRewards[j]));
        if (!image) continue;
        // The count label of the last fill is a child of the picture; without this, labels would
        // pile up on a reused row.
        image->removeAllChildren();
        // Kind 0 marks an empty slot. Positions go by slot number, so an empty slot in the middle
        // leaves a gap.
        const int kind = row ? row->aEntry[j].iKind : 0;
        image->setVisible(kind != 0);
        if (kind == 0) continue;
        image->setZOrder(2);
        image->setScale(kRewardScale);
        image->setPosition(eng::Vec2(x0 + kRewardStep * j, kRewardY));
        eng::ui::Label* label = eng::ui::Label::create();
        if (label) {
            label->setPosition(0, -70);
            label->setFontSize(20);
            label->setColor(eng::Color3B(139, 0, 2));
            image->addChild(label);
        }
        ShowItemPic(image, label, kind, row->aEntry[j].iId, row->aEntry[j].iCount);
    }
}

void CActivityCellItemLayer::BtnClaim() {
    EventSystem::Sound::playEffect(kClickSound);
    const SActivityBasicData* row = rowOf(m_iTab, m_iIndex);
    if (!row || !UiCommon::TestGameConnection()) return;
    // Set only after the row and connection checks pass, and before the request goes out.
    g_iBattleValueActivityAwardID = row->iId;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_BASICACTIVITY(static_cast<uint16_t>(row->iId)),
                            GameNet::ENetWait::Spinner);
}

}  // namespace Dunmarrow
