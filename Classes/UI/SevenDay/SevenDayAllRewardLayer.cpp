/*
 * Shows how far the carnival is done and claims the reward for the level reached.
 * SevenDayCompletion works out percent and level from the task table; onEnter writes them into the
 * labels and keeps the level in m_cLevel, which the claim button later sends. The layer publishes
 * itself through g_pSevenDayAllRewardLayer from construction until it exits, so InitBtn can also
 * be called from outside through the interface.
 */
#include "UI/SevenDay/SevenDayAllRewardLayer.h"

#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/SevenDayData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "UI/SevenDay/SevenDayUIData.h"
#include "UI/SevenDay/TaskCell.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kAllTakenFlag = 16;

// Null both when the game data does not exist and when the table has no such row, so callers need
// one test only.
const SSevenDayAwardData* awardRow(int level) {
    return GGameDataMgr ? GGameDataMgr->m_SevenDayAllAwardData.GetSevenDayAwardByID(level) : nullptr;
}
std::string countOf(const SSevenDayAwardData* row) { return std::to_string(row ? row->aiValue[3] : 0); }
}  // namespace

// Integer division rounds down twice: 23 received tasks of 70 give 2300 / 70 = 32 percent and
// level 3. With 10 award rows the next level is then 4. At 100 percent the level is 10, equal to
// the row count, and the next level stays 10 instead of pointing past the table. Without game data
// all fields stay 0.
SSevenDayCompletion SevenDayCompletion() {
    SSevenDayCompletion c;
    if (!GGameDataMgr) return c;
    const CSevenDayCarnivalData& tasks = GGameDataMgr->m_SevenDayCarnivalData;
    const int all = tasks.GetSevenDayBaseDataNum();
    // A table without tasks is 0 % done, not a division by zero.
    c.percent = all > 0 ? tasks.GetSevenDayFinishReward() * 100 / all : 0;
    c.level = c.percent / 10;
    c.rows = GGameDataMgr->m_SevenDayAllAwardData.GetSevenDayAwardNum();
    c.nextLevel = c.level == c.rows ? c.rows : c.level + 1;
    return c;
}

// The request carries the level as one byte, so 256 would be cut to 0 by the cast. The range test
// comes first, and false means nothing was sent.
bool SendSevenDayAllRewardClaim(int level) {
    if (level < 0 || level > 0xFF) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "seven-day reward level %d does not fit the claim: not sent", level);
        return false;
    }
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_SEVENDAYALLTASK(static_cast<uint8_t>(level)),
                            GameNet::ENetWait::Spinner);
    return true;
}

CSevenDayAllRewardLayer::CSevenDayAllRewardLayer() { g_pSevenDayAllRewardLayer = this; }

CSevenDayAllRewardLayer::~CSevenDayAllRewardLayer() {
    // The comparison keeps a layer that dies late from clearing the pointer of a newer one.
    if (g_pSevenDayAllRewardLayer == this) g_pSevenDayAllRewardLayer = nullptr;
}

eng::ui::Widget* CSevenDayAllRewardLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CSevenDayAllRewardLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(SevenDayAllRewardLayout::kFile, kPriority)) return false;
    if (eng::ui::Widget* close = find(SevenDayAllRewardLayout::kCloseBtn)) {
        close->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnClose();
        });
    }
    if (eng::ui::Widget* claim = find(SevenDayAllRewardLayout::kClaimBtn)) {
        claim->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnReceive();
        });
    }
    return true;
}

void CSevenDayAllRewardLayer::onEnter() {
    CGameBaseLayer::onEnter();
    InitRewardInfo();
    InitBtn();
}

// Withdraws the pointer before leaving the scene, because the object may live on after its removal
// while something still retains it.
void CSevenDayAllRewardLayer::onExit() {
    if (g_pSevenDayAllRewardLayer == this) g_pSevenDayAllRewardLayer = nullptr;
    CGameBaseLayer::onExit();
}

void CSevenDayAllRewardLayer::InitRewardInfo() {
    namespace L = SevenDayAllRewardLayout;
    const SSevenDayCompletion c = SevenDayCompletion();
    // BtnReceive claims this stored level, so it is as fresh as the last InitRewardInfo.
    m_cLevel = static_cast<uint8_t>(c.level);
    TaskCell::SetLabel(find(L::kPercentOf100), std::to_string(c.percent) + "/100");
    TaskCell::SetLabel(find(L::kPercent), std::to_string(c.percent) + "%");
    // A level or next level the award table lacks shows 0, never a read of a missing row.
    TaskCell::SetLabel(find(L::kLevelCount), c.level > 0 ? countOf(awardRow(c.level)) : "0");
    const SSevenDayAwardData* next = awardRow(c.nextLevel);
    TaskCell::SetLabel(find(L::kNextCount), countOf(next));
    // aiValue[0] counts tenths: 4 is shown as 40%.
    TaskCell::SetLabel(find(L::kNextPercent), std::to_string(next ? next->aiValue[0] * 10 : 0) + "%");
    auto* image = dynamic_cast<eng::ui::ImageView*>(find(L::kRewardImage));
    auto* label = dynamic_cast<eng::ui::Label*>(find(L::kRewardLabel));
    // The picture shows the reward of the last award row, not of the level reached. The row count
    // serves as its id, which relies on ids running from 1 without gaps.
    const SSevenDayAwardData* last = awardRow(c.rows);
    if (image) image->setVisible(last != nullptr);
    if (image && last) ShowItemPic(image, label, last->aiValue[1], last->aiValue[2], last->aiValue[3]);
}

// Changes the button only once the flag is set, and nothing here turns touch back on. Only the
// normal picture is replaced; the pressed and disabled ones are handed back as they were, since
// loadTextures takes all three.
void CSevenDayAllRewardLayer::InitBtn() {
    if (!Data::g_player.GetGameFlag(kAllTakenFlag)) return;
    auto* claim = dynamic_cast<eng::ui::Button*>(find(SevenDayAllRewardLayout::kClaimBtn));
    if (!claim) return;
    claim->loadTextures(SevenDayPictures::kAllClaimed, claim->getPressedTexture(), claim->getDisabledTexture());
    claim->setTouchEnabled(false);
}

void CSevenDayAllRewardLayer::BtnReceive() {
    if (CSevenDayUIData::GetInstance()->getOpenDay() < kClaimFromDay) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTooEarlyTip));
        return;
    }
    // Level 0, below 10 percent, has nothing to claim, so the press sends nothing.
    if (m_cLevel > 0) SendSevenDayAllRewardClaim(m_cLevel);
}

// Removal may destroy the layer, so nothing may follow it.
void CSevenDayAllRewardLayer::BtnClose() { removeFromParentAndCleanup(true); }

}  // namespace Dunmarrow
