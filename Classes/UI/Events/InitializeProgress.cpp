/*
 * Drives the staged build of an events page and supplies the reward rows that several page kinds
 * share. InitializeUpdate advances one state per call, and the page classes fill in the steps by
 * overriding prepareProgress and updateProgress. A row gets its tag, claim button, labels and
 * icons through initialize_RewardItemLayer; a tap later turns the tag back into an index and sends
 * the claim request for the page's kind. Claim states are read from the global player when a row
 * is filled, so a changed state appears once the row is filled or its button set again.
 */
#include "UI/Events/InitializeProgress.h"

#include <ctime>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/EventLayouts.h"
#include "UI/Home/TopLayers.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {

constexpr int kClickSound = 2;
constexpr int kCompetitionCountLabel = 2;
constexpr int kRowTextLabel = 3;
constexpr int kRowCaptionLabel = 4;

// Passes null through, so lookups can be chained without a check at each step.
eng::ui::Widget* child(eng::ui::Widget* w, int tag) { return w ? w->getChildWidgetByTag(tag) : nullptr; }

// Does nothing when the row lacks the tag or the widget there is not a label.
void setLabel(eng::ui::Widget* row, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(child(row, tag))) label->setText(text);
}

std::string countText(int done, int target) { return std::to_string(done) + "/" + std::to_string(target); }

}  // namespace

// Gives 1 to 12 in the device's time zone, or 0 when the time cannot be converted; tm_mon itself
// counts from 0.
int LocalMonthOf(uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_mon + 1;
}

CInitializeProgress::~CInitializeProgress() {
    if (m_pRootWidget) {
        // Its buttons call this page: the tree leaves the page area with it.
        if (m_pRootWidget->getParent()) m_pRootWidget->removeFromParent();
        // Balances the retain in LoadRootWidget.
        m_pRootWidget->release();
        m_pRootWidget = nullptr;
    }
}

// One state per call spreads the build over frames. A page whose updateProgress sets kFinish at
// once is built after four calls: idle, prepare, rows, finish.
void CInitializeProgress::InitializeUpdate() {
    switch (m_iBuildState) {
        case kIdle: m_iBuildState = kPrepare; break;
        case kPrepare:
            prepareProgress();
            m_iBuildState = kRows;
            break;
        // The state is not advanced here: updateProgress is called again each time until it sets
        // kFinish itself, which lets a page add its rows in portions.
        case kRows: updateProgress(); break;
        case kFinish:
            finishProgress();
            m_iBuildState = kBuilt;
            break;
        // A built page stays as it is until ReLoadData sets it back to idle.
        default: break;
    }
}

void CInitializeProgress::ReLoadData() {
    // Without a root widget no layout has been loaded yet, so the build state is left alone.
    if (m_pRootWidget) m_iBuildState = kIdle;
}

// Leaves the activity id and charge kind untouched; the overload with four arguments sets those
// and leaves the current index untouched.
void CInitializeProgress::InitAwardDayBase(EventType kind, bool claimedToday, int index) {
    m_eKind = kind;
    m_bClaimedToday = claimedToday ? 1 : 0;
    m_iCurrentIndex = index;
}

void CInitializeProgress::InitAwardDayBase(EventType kind, bool claimedToday, int activityId, int chargeKind) {
    m_eKind = kind;
    m_bClaimedToday = claimedToday ? 1 : 0;
    m_iActivityId = activityId;
    m_iChargeKind = chargeKind;
}

bool CInitializeProgress::IsTheLayoutIsRunning() const { return m_pRootWidget && m_pRootWidget->isRunning(); }

bool CInitializeProgress::LoadRootWidget(const char* file) {
    if (m_pRootWidget) return true;
    eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel(file);
    if (!root) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "events page %d: %s gives no layout", static_cast<int>(m_eKind), file);
        return false;
    }
    // The page's own hold keeps the tree alive when another page clears the shared area.
    root->retain();
    m_pRootWidget = root;
    if (m_pPageArea) {
        // Clears the area first, so the previous page's tree does not stay under this one. With no
        // area set, the tree is kept but not attached.
        m_pPageArea->removeAllChildren();
        m_pPageArea->addChild(root);
    }
    return true;
}

// index counts from 0. The claimed flag is tested before the conditions, so a claimed row stays
// claimed even if its condition no longer holds.
CInitializeProgress::ERowState CInitializeProgress::RowState(int index, const SAwardBaseData* tableRow) const {
    const Data::CPlayer& player = Data::g_player;
    switch (m_eKind) {
        case ET_REWARD:
        case ET_EVERYDAY_SIGN:
            // With a current index of 3, rows 0 to 2 count as claimed, row 3 depends on today's
            // flag and row 4 onwards is not claimable.
            if (index < m_iCurrentIndex) return kClaimed;
            if (index == m_iCurrentIndex) return m_bClaimedToday ? kClaimed : kClaimable;
            return kNotClaimable;
        case ET_PLOT_COMPETITION: {
            if (player.GetPlotCompetitionFlag(index)) return kClaimed;
            // With no table row the target is 0, so a count of 0 or more can never be below it and
            // the row is not claimable.
            const int target = tableRow ? tableRow->iThreshold : 0;
            const int chapter = Data::BigChapterOf(static_cast<int>(Data::g_PassMissionInfo.dwStoryId));
            // Claimable while places are left and the player is past the row's chapter. Row 2
            // stands for chapter 3: in chapter 4 the test 3 < 4 passes, in chapter 3 it fails. A
            // count equal to the target closes the row.
            return player.GetPlotCompetitionCount(index) < target && index + 1 < chapter ? kClaimable : kNotClaimable;
        }
        case ET_CHARGE_SUCCESSION: {
            if (player.GetCZSuccessionFlag(index)) return kClaimed;
            const int days = player.GetPlayerData().wCZSuccessionDays;
            // Row 0 is the exception: it needs the day count to be exactly one less than the
            // number of awards, while the others need at least as many days as their index. With 8
            // awards, row 0 opens at 7 days and row 3 from 3 days on.
            const bool reached = index == 0 ? Data::ChargeSuccessionAwardCount() == days + 1 : days >= index;
            return reached ? kClaimable : kNotClaimable;
        }
        case ET_EACH_EXTRA_CHARGE:
            // The player's steps count from 1, so row 0 asks for step 1.
            if (player.IsGotEachExtraCharge(m_iActivityId, index + 1)) return kClaimed;
            return player.IsCompleteEachExtraCharge(m_iActivityId, index + 1) ? kClaimable : kNotClaimable;
        case ET_TOTAL_EXTRA_CHARGE:
            if (player.IsGotTotalExtraCharge(m_iActivityId, index + 1)) return kClaimed;
            return player.IsCompleteTotalExtraCharge(m_iActivityId, index + 1) ? kClaimable : kNotClaimable;
        default: return kNotClaimable;
    }
}

void CInitializeProgress::SetButtonState(eng::ui::Widget* row, ERowState state) {
    eng::ui::Widget* button = child(row, EventRewardRow::kClaimBtn);
    eng::ui::Widget* mark = child(row, EventRewardRow::kClaimedMark);
    // Handled before the button check, so a row without a button still shows its claimed mark. The
    // mark and the button are never visible together.
    if (mark) mark->setVisible(state == kClaimed);
    if (!button) return;
    button->setVisible(state != kClaimed);
    button->setBright(state == kClaimable);
    button->setTouchEnabled(state == kClaimable);
    if (auto* b = dynamic_cast<eng::ui::Button*>(button)) b->setPressedActionEnabled(state == kClaimable);
}

void CInitializeProgress::initialize_ButtonInfo(eng::ui::Widget* row, int index, const SAwardBaseData* tableRow) {
    // OnEventReward subtracts the same base to get the index back, so the tag must not be changed
    // after this.
    row->setTag(EventRewardRow::kRowTagBase + index);
    if (eng::ui::Widget* button = child(row, EventRewardRow::kClaimBtn)) {
        // Touch stays off until SetButtonState, at the end, turns it on for a claimable row.
        button->setTouchEnabled(false);
        OnTouchEnded(button, [this, button] { OnEventReward(button); });
    }
    const Data::CPlayer& player = Data::g_player;
    if (m_eKind == ET_PLOT_COMPETITION && tableRow) {
        setLabel(row, kRowTextLabel, tableRow->szText ? tableRow->szText : "");
        setLabel(row, kRowCaptionLabel, "完成人数:");
        setLabel(row, kCompetitionCountLabel, countText(player.GetPlotCompetitionCount(index), tableRow->iThreshold));
    } else if (m_eKind == ET_CHARGE_SUCCESSION && tableRow) {
        setLabel(row, kRowTextLabel, tableRow->szText ? tableRow->szText : "");
        setLabel(row, kRowCaptionLabel, "完成数:");
        const ERowState state = RowState(index, tableRow);
        // The target is always 1: the text is 0/1 while the row is not claimable and 1/1 once it
        // is claimable or claimed.
        setLabel(row, kCompetitionCountLabel, countText(state == kNotClaimable ? 0 : 1, 1));
    }
    SetButtonState(row, RowState(index, tableRow));
}

void CInitializeProgress::initialize_DaysTipsInfo(eng::ui::Widget* row, int index) {
    if (m_eKind != ET_REWARD && m_eKind != ET_EVERYDAY_SIGN) return;
    auto* image = dynamic_cast<eng::ui::ImageView*>(child(row, EventRewardRow::kDayImage));
    if (!image) return;
    const int day = index + 1;
    if (day < 1 || day >= 100) return;  // from day 100 on the picture stays as it is
    if (day < 10) {
        LoadNumberedPicture(image, EventRewardRow::kDayDigitFormat, day);
        return;
    }
    // The original picture takes the units digit and a clone takes the tens: day 23 puts 3 here
    // and 2 in the clone.
    LoadNumberedPicture(image, EventRewardRow::kDayDigitFormat, day % 10);
    // A row rebuilt from a model that already holds the tens digit reuses it.
    auto* tens = dynamic_cast<eng::ui::ImageView*>(child(row, EventRewardRow::kDayCloneTag));
    if (tens) return;
    tens = dynamic_cast<eng::ui::ImageView*>(image->clone());
    if (!tens) return;
    LoadNumberedPicture(tens, EventRewardRow::kDayDigitFormat, day / 10);
    row->addChild(tens, EventRewardRow::kDayCloneZ, EventRewardRow::kDayCloneTag);
    // A quarter of the joint scaled width moves each digit outwards. Two digits 20 wide at scale 1
    // give w = 10, so they end up 20 apart, centred on the old position.
    const float w = (image->getSize().width + tens->getSize().width) * image->getScaleX() / 4;
    const eng::Vec2 at = image->getPosition();
    tens->setPosition(eng::Vec2(at.x - w, at.y));
    image->setPosition(eng::Vec2(at.x + w, at.y));
}

void CInitializeProgress::ShowVipBadge(eng::ui::Widget* row, int vipLevel) {
    eng::ui::Widget* badge = child(row, EventRewardRow::kVipBadge);
    if (!badge) return;
    // Level 0 or below hides the badge, and its digits are then not touched.
    badge->setVisible(vipLevel > 0);
    if (vipLevel <= 0) return;
    eng::ui::ImageView* digits[2] = {dynamic_cast<eng::ui::ImageView*>(child(badge, EventRewardRow::kVipTensDigit)),
                                     dynamic_cast<eng::ui::ImageView*>(child(badge, EventRewardRow::kVipUnitsDigit))};
    ShowVipLvlImg(digits, vipLevel);
}

void CInitializeProgress::initialize_RewardItemsInfo_Normal(eng::ui::Widget* row, const SAwardBaseData* tableRow) {
    ShowVipBadge(row, tableRow ? tableRow->iVipLevel : 0);
    // A null row counts as no entries, so the loop hides each icon and never reads tableRow.
    const int count = tableRow ? tableRow->iEntryCount : 0;
    const eng::Color3B black(0, 0, 0);
    for (int i = 0; i < EventRewardRow::kIconCount; ++i) {
        auto* icon = dynamic_cast<eng::ui::ImageView*>(child(row, EventRewardRow::kFirstIcon + i));
        if (!icon) continue;
        if (i >= count) {
            icon->setVisible(false);
            continue;
        }
        const SAwardTextEntry& entry = tableRow->aEntry[i];
        int id = entry.iId;
        int amount = entry.iCount;
        // On the sign page a hero soul entry gives way to the debris of the month in which the
        // player logged in. The entry's kind is kept; if that month has no debris row, the table's
        // own id and count stand.
        if (m_eKind == ET_EVERYDAY_SIGN && entry.iKind == kDropHeroSoul && GGameDataMgr) {
            const int month = LocalMonthOf(Data::g_player.GetPlayerData().dwLoginTime);
            if (const S30DaysDebrisData* debris = GGameDataMgr->m_30DaysDebrisTurn.Get30DaysDebrisByMonth(month)) {
                id = debris->iDebrisId;
                amount = debris->iDebrisCount;
            }
        }
        ShowGiftImage(icon, entry.iKind, id, amount, black);
    }
}

// Works like the normal variant but takes its entries as they are, with no monthly replacement.
void CInitializeProgress::initialize_RewardItemsInfo_Charge(eng::ui::Widget* row, const SChargeExtraData* tableRow) {
    ShowVipBadge(row, tableRow ? tableRow->iVipLevel : 0);
    const int count = tableRow ? tableRow->iEntryCount : 0;
    const eng::Color3B black(0, 0, 0);
    for (int i = 0; i < EventRewardRow::kIconCount; ++i) {
        auto* icon = dynamic_cast<eng::ui::ImageView*>(child(row, EventRewardRow::kFirstIcon + i));
        if (!icon) continue;
        if (i >= count) {
            icon->setVisible(false);
            continue;
        }
        const SAwardTextEntry& entry = tableRow->aEntry[i];
        ShowGiftImage(icon, entry.iKind, entry.iId, entry.iCount, black);
    }
}

// The button step runs first because it sets the row's tag and state; the day picture step returns
// at once for kinds without day numbers.
void CInitializeProgress::initialize_RewardItemLayer(eng::ui::Widget* row, int index, const SAwardBaseData* tableRow) {
    if (!row) return;
    initialize_ButtonInfo(row, index, tableRow);
    initialize_DaysTipsInfo(row, index);
    initialize_RewardItemsInfo_Normal(row, tableRow);
}

void CInitializeProgress::initialize_RewardItemLayer(eng::ui::Widget* row, int index, const SChargeExtraData* tableRow) {
    if (!row) return;
    // An extra-charge row has another type, so null goes in its place. RowState does not need it
    // here, since the extra-charge kinds read the player's steps instead.
    initialize_ButtonInfo(row, index, nullptr);
    if (tableRow) setLabel(row, kRowTextLabel, tableRow->szText ? tableRow->szText : "");
    initialize_RewardItemsInfo_Charge(row, tableRow);
}

void CInitializeProgress::OnEventReward(eng::ui::Widget* button) {
    EventSystem::Sound::playEffect(kClickSound);
    // The row is taken from the button's parent, so the claim button has to be a direct child of
    // the row.
    eng::ui::Widget* row = button ? button->getWidgetParent() : nullptr;
    if (!row) return;
    const int index = row->getTag() - EventRewardRow::kRowTagBase;
    // A tag below the base does not belong to a filled reward row.
    if (index < 0) return;
    ClaimRequest(index);
}

void CInitializeProgress::ClaimRequest(int index) {
    using GameNet::ENetWait;
    switch (m_eKind) {
        case ET_REWARD:
        case ET_EVERYDAY_SIGN: {
            // Only today's row, and only while today's reward is unclaimed.
            if (index != m_iCurrentIndex || m_bClaimedToday || index > 255) return;
            const uint8_t day = static_cast<uint8_t>(index);
            GameNet::SendNetRequest(m_eKind == ET_REWARD ? GameNet::Build_NET_GS_AWARD_LOGIN(day) : GameNet::Build_NET_GS_AWARD_SIGN(day),
                                    ENetWait::Spinner);
            return;
        }
        case ET_EACH_EXTRA_CHARGE:
        case ET_TOTAL_EXTRA_CHARGE: {
            // The request names the row by its charge value, not by its index. Table rows count
            // from 1, and without loaded tables the value is 0.
            const int value = GGameDataMgr ? GGameDataMgr->m_ChargeExtraBaseData.GetFixedExtraChargeValue(
                                                 m_iChargeKind, m_iActivityId, index + 1)
                                           : 0;
            const uint8_t activity = static_cast<uint8_t>(m_iActivityId);
            const uint8_t kind = static_cast<uint8_t>(m_iChargeKind);
            GameNet::SendNetRequest(m_eKind == ET_EACH_EXTRA_CHARGE
                                        ? GameNet::Build_NET_GS_AWARD_CHARGEEACHEXTRA(activity, kind, value)
                                        : GameNet::Build_NET_GS_AWARD_CHARGETOTALEXTRA(activity, kind, value),
                                    ENetWait::Spinner);
            return;
        }
        case ET_PLOT_COMPETITION:
            // The request carries index + 1 in one byte: 254 goes out as 255, while 255 would wrap
            // to 0.
            if (index > 254) return;
            m_iCurrentIndex = index;
            GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_PLOTCOMPETITION(static_cast<uint8_t>(index + 1)), ENetWait::Spinner);
            return;
        case ET_CHARGE_SUCCESSION:
            // Here the index is sent unchanged, so 255 still fits into the byte.
            if (index > 255) return;
            m_iCurrentIndex = index;
            GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_CHARGESUCCESSION(static_cast<uint8_t>(index)), ENetWait::Spinner);
            return;
        default: return;
    }
}

}  // namespace Event
}  // namespace Dunmarrow
