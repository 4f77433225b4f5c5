/*
 * Fills one reward row of the growth fund and sends its claim. InitLayerInfo turns the cell index
 * into table row index + 1, chooses one of three button states and keeps the index as the button's
 * tag. BtnReceve reads that tag to find the same row again. It leaves the cell index in
 * m_iGroupItemID, from which CGrowUpLayer later marks the claimed bit.
 */
#include "UI/GrowUp/GrowUpItemLayer.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/AchieveData.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/GrowUp/GrowUpLayer.h"
#include "UI/GrowUp/GrowUpLayouts.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr unsigned kLevelString = 113;
constexpr unsigned kRewardString = 114;

void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

// Joins the two claimed words: State1 gives bits 0 to 15, State2 bits 16 to 31, the same split
// SetGroupData writes. A State2 of 1 alone gives 0x10000, bit 16.
uint32_t claimedBits() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    return static_cast<uint32_t>(role.wGrowUpState1) | static_cast<uint32_t>(role.wGrowUpState2) << 16;
}
}  // namespace

eng::ui::Widget* CGrowUpItemLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CGrowUpItemLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(GrowUpItemLayout::kFile, CGrowUpLayer::kTablePriority, true)) return false;
    if (eng::ui::Widget* button = find(GrowUpItemLayout::kButton)) {
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { BtnReceve(sender, type); });
    }
    return true;
}

void CGrowUpItemLayer::InitLayerInfo(int index) {
    const SGrowUpData* row = GrowUpRow(index + 1);
    auto* button = dynamic_cast<eng::ui::Button*>(find(GrowUpItemLayout::kButton));
    if (!row || !button) return;
    setText(find(GrowUpItemLayout::kLevelLabel), Game::FormatGameString(kLevelString, {row->iLevel}));
    setText(find(GrowUpItemLayout::kTextLabel), Game::FormatGameString(kRewardString, {row->iLevel, row->iReward}));
    setText(find(GrowUpItemLayout::kDiamondLabel), std::to_string(row->iReward));
    // Table cells are reused for other indexes, so the tag is renewed with each fill: BtnReceve
    // knows its row by nothing else.
    button->setTag(index);
    const bool reached = Data::g_player.GetPlayerData().wLevel >= row->iLevel &&
                         Data::g_player.GetGameFlag(CGrowUpData::kFundBoughtFlag);
    // A bit of -1 stands for a row not yet earned and for a level without a claimed bit, and both
    // turn the button off. With the fund bought and level 25 reached the bit is 5: claimed bits of
    // 0x20 show the row as claimed, 0 leaves it claimable.
    const int bit = reached ? GrowUpBit(row->iLevel) : -1;
    if (bit < 0) {
        button->loadTextures(GrowUpPictures::kNotReached, GrowUpPictures::kNotReached, GrowUpPictures::kNotReached);
        button->setTouchEnabled(false);
    } else if ((claimedBits() >> bit) & 1u) {
        button->loadTextures(GrowUpPictures::kClaimed, GrowUpPictures::kClaimed, GrowUpPictures::kClaimed);
        button->setTouchEnabled(false);
    } else {
        button->loadTextures(GrowUpPictures::kClaim, GrowUpPictures::kClaimPressed, GrowUpPictures::kClaim);
        button->setTouchEnabled(true);
    }
}

void CGrowUpItemLayer::BtnReceve(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(kClickSound);
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    const SGrowUpData* row = GrowUpRow(button->getTag() + 1);
    if (!row) return;
    // The request carries the level in 16 bits: 65537 would be cut to 1 and name another level.
    if (row->iLevel < 0 || row->iLevel > 0xFFFF) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "growth-fund level %d does not fit the claim: not sent", row->iLevel);
        return;
    }
    // Stored before the send, because SetGroupData and SetTriggerViewIdx take no argument and read
    // the cell from this global.
    m_iGroupItemID = button->getTag();
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_GROWTHPLAN(static_cast<uint16_t>(row->iLevel)),
                            GameNet::ENetWait::Spinner);
}

}  // namespace Dunmarrow
