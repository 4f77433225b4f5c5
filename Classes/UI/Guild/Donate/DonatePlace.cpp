/*
 * Shows the guild's standing beside three donation panels and three points boxes, and sends the
 * donation and box award requests. Entering the screen fills it from the guild record, the player
 * data and the guild's level row; without that row the fill stops before touching a widget. A
 * press on a box either asks for its award or opens the pop-up that lists it. The box asked for is
 * remembered until RecvBoxMsg marks it, while a donation leaves nothing to remember.
 */
#include "UI/Guild/Donate/DonatePlace.h"

#include <cstdio>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/AllianceData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/Donate/AllianceJiFenBoxLayer.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/Donate/DonateRules.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildRecord.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kGoldKind = 0;
// The level row's info words: experience needed, (not used), member limit.
constexpr int kInfoExperience = 0, kInfoMemberLimit = 2;

void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

// The long long parameters widen whatever the callers pass, so the arguments match %lld. Two
// numbers of up to 20 characters, a slash and the end mark fit in 48.
std::string ints(const char* format, long long a, long long b) {
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string one(const char* format, long long a) {
    char text[32];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

void setPercent(eng::ui::Widget* widget, int percent) {
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget)) bar->setPercent(static_cast<float>(percent));
}

bool validKind(int kind) { return kind >= 0 && kind < DonatePlaceLayout::kKinds; }
bool validBox(int box) { return box >= 0 && box < DonatePlaceLayout::kBoxes; }

}  // namespace

CDonatePlace::CDonatePlace() {
    if (g_pDonatePlace) logSecondInstance("CDonatePlace", __LINE__);
    g_pDonatePlace = this;
    logCreateNow("CDonatePlace", this, __FUNCTION__, __LINE__);
}

CDonatePlace::~CDonatePlace() {
    logDestroyNow("CDonatePlace", this, __FUNCTION__, __LINE__);
    // A newer screen may have taken the pointer over, and then it is left alone.
    if (g_pDonatePlace == this) g_pDonatePlace = nullptr;
}

bool CDonatePlace::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(DonatePlaceLayout::kFile)) return false;
    using LoginLayouts::FindWidget;
    for (int kind = 0; kind < DonatePlaceLayout::kKinds; ++kind) {
        m_pPanels[kind] = FindWidget(m_pLayoutRoot, DonatePlaceLayout::kPanels[kind]);
        // The handler holds its own copy of kind, so each button keeps its index after the loop
        // has moved on. The button is looked up inside its panel, which must be found first.
        OnTouchEnded(FindWidget(m_pPanels[kind], DonatePlaceLayout::kPanelDonateBtn), [this, kind] {
            EventSystem::Sound::playEffect(kClickSound);
            BtnDonate(kind);
        });
    }
    for (int b = 0; b < DonatePlaceLayout::kBoxes; ++b) {
        m_pBoxes[b] = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, DonatePlaceLayout::kBoxPaths[b]);
        OnTouchEnded(m_pBoxes[b], [this, b] {
            EventSystem::Sound::playEffect(kClickSound);
            BtnBox(b);
        });
    }
    OnTouchEnded(FindWidget(m_pLayoutRoot, DonatePlaceLayout::kReturnBtn), [] {
        EventSystem::Sound::playEffect(kClickSound);
        Game::CRootScene::OpenInterface(Game::UILT_AllianceHome);
    });
    return true;
}

void CDonatePlace::onEnter() {
    ShowTopMoneyLayer(this);
    ShowMainBottomLayer(this);
    CGameBaseLayer::onEnter();
    SetDonatePlaceInfo();
}

void CDonatePlace::onExit() {
    CGameBaseLayer::onExit();
    HideTopMoneyLayer();
    HideMainBottomLayer();
}

eng::ui::Button* CDonatePlace::donateButton(int kind) const {
    if (!validKind(kind)) return nullptr;
    return dynamic_cast<eng::ui::Button*>(LoginLayouts::FindWidget(m_pPanels[kind], DonatePlaceLayout::kPanelDonateBtn));
}

eng::ui::ImageView* CDonatePlace::box(int b) const { return validBox(b) ? m_pBoxes[b] : nullptr; }

eng::ui::ImageView* CDonatePlace::boxMark(int b) const {
    return validBox(b) ? LoginLayouts::Find<eng::ui::ImageView>(m_pBoxes[b], DonatePlaceLayout::kBoxMark) : nullptr;
}

// Looked up afresh on each call, so a changed guild level counts at the next fill or press.
const SAllianceLvlData* CDonatePlace::levelRow() {
    if (!GGameDataMgr) return nullptr;
    return GGameDataMgr->m_AllianceLvlData.GetAllianceLvlData(GuildRecord::Level());
}

void CDonatePlace::SetDonatePlaceInfo() {
    const SAllianceLvlData* row = levelRow();
    // A row also proves that GGameDataMgr exists, which the code below uses without asking again.
    if (!row) return;
    using LoginLayouts::FindWidget;
    using namespace DonatePlaceLayout;
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const int levels = GGameDataMgr->m_AllianceLvlData.GetAllianceLvlNum();
    const int today = role.byGuildDonateUsed;
    const int level = GuildRecord::Level();
    const uint32_t points = GuildRecord::Points(), experience = GuildRecord::Experience();

    // Donations left today, never below zero: a limit of 5 with 3 used shows "2/5", and 7 used
    // after the limit dropped to 5 shows "0/5".
    const int left = row->iDonation > today ? row->iDonation - today : 0;
    setText(FindWidget(m_pLayoutRoot, kDonations), ints("%lld/%lld", left, row->iDonation));
    setText(FindWidget(m_pLayoutRoot, kName), GuildRecord::Name());
    setText(FindWidget(m_pLayoutRoot, kLevel), one("%lld", level));
    setText(FindWidget(m_pLayoutRoot, kLevel2), one("%lld", level));

    setPercent(FindWidget(m_pLayoutRoot, kPointsBar), DonateRules::PointsBarPercent(points));
    setText(FindWidget(m_pLayoutRoot, kPoints), ints("%lld/%lld", points, DonateRules::kPointsFull));

    const int needed = row->aiInfo[kInfoExperience];
    setText(FindWidget(m_pLayoutRoot, kExperience), ints("%lld/%lld", experience, needed));
    setPercent(FindWidget(m_pLayoutRoot, kExperienceBar),
               DonateRules::ExperienceBarPercent(level, levels, experience, needed));

    setText(FindWidget(m_pLayoutRoot, kMembers), ints("%lld/%lld", GuildRecord::MemberCount(), row->aiInfo[kInfoMemberLimit]));
    // Emblems 1 to 20 have pictures; another number keeps the one shown.
    const int emblem = GuildRecord::Emblem();
    if (GuildRecord::IsEmblemValid(emblem))
        LoadNumberedPicture(FindWidget(m_pLayoutRoot, kEmblem), GuildPictures::kEmblemFormat, emblem);
    else
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the guild's emblem %d has no picture", emblem);

    // One answer serves all three panels, as it depends on the day's count, the level and the
    // points. The price is not part of it, so a button stays lit for a player who cannot pay, and
    // BtnDonate deals with that at the press.
    const bool can = DonateRules::CanDonate(today, row->iDonation, level, levels, points);
    for (int kind = 0; kind < kKinds; ++kind) {
        if (eng::ui::Button* donate = donateButton(kind)) {
            donate->setTouchEnabled(can);
            donate->setBright(can);
        }
        // Word 0 of a kind is its price and words 1 to 3 are its gains: 1000, 5, 10, 2 shows
        // "1000", "+5", "+10" and "+2".
        setText(FindWidget(m_pPanels[kind], kPanelCost), one("%lld", row->aiDonate[kind][0]));
        for (int g = 0; g < 3; ++g) setText(FindWidget(m_pPanels[kind], kPanelGains[g]), one("+%lld", row->aiDonate[kind][g + 1]));
    }
    RefreshBoxState();
}

void CDonatePlace::RefreshBoxState() {
    const uint32_t points = GuildRecord::Points();
    const uint8_t opened = Data::g_player.GetPlayerData().byGuildBoxBits;
    for (int b = 0; b < DonatePlaceLayout::kBoxes; ++b) {
        // The mark shows only on a box that can be opened now. Touch is wider: a box whose points
        // are not reached yet still answers, because its press opens the list of awards. Only an
        // opened box stops answering.
        if (eng::ui::ImageView* mark = boxMark(b)) mark->setVisible(DonateRules::CanOpenBox(b, points, opened));
        if (m_pBoxes[b]) m_pBoxes[b]->setTouchEnabled(!DonateRules::IsBoxOpened(b, opened));
    }
}

void CDonatePlace::RecvBoxMsg() {
    RemoveNetDelayLayer();
    // The answer is matched to a box only through the index kept by BtnBox. With none kept, no
    // flag is changed.
    if (validBox(m_iAwaitedBox)) {
        Data::g_player.SetAllianceFlag(true, m_iAwaitedBox);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "a box award with no box awaited: no box marked");
    }
    // Back to no box, so a repeated answer marks nothing.
    m_iAwaitedBox = -1;
    // Has to follow the flag change, since it reads the opened boxes from the player data again.
    RefreshBoxState();
}

// Checks the price before anything is sent, in gold for kind 0 and in diamonds for the others. A
// player who is short gets the matching pop-up instead of a request. The day's limit acts through
// the buttons that SetDonatePlaceInfo switches on or off.
void CDonatePlace::BtnDonate(int kind) {
    const SAllianceLvlData* row = levelRow();
    if (!validKind(kind) || !row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "donation kind %d without a level row: nothing sent", kind);
        return;
    }
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const int cost = row->aiDonate[kind][0];
    if (kind == kGoldKind) {
        // Compared as signed 64-bit numbers, so a balance of 3000000000 keeps its value and the
        // price is not turned into an unsigned number. A balance equal to the price is enough.
        if (static_cast<long long>(role.dwGold) < cost) {
            OpenPopup(kMoneyProductPopup);
            return;
        }
    } else if (static_cast<long long>(role.dwDiamond) < cost) {
        CreateChargeTipsLayer();
        return;
    }
    if (!GuildCommon::CheckConnected()) return;
    // The kind goes out as the panel index, 0 to 2, so the order of kPanels is also the order of
    // the request's values.
    GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_CONTRIBUTE(static_cast<uint8_t>(kind)), GameNet::ENetWait::Spinner);
}

void CDonatePlace::BtnBox(int b) {
    if (!validBox(b)) return;
    const uint8_t opened = Data::g_player.GetPlayerData().byGuildBoxBits;
    // The same test lights the mark in RefreshBoxState, so a marked box asks for its award and an
    // unmarked one falls through to the list.
    if (DonateRules::CanOpenBox(b, GuildRecord::Points(), opened)) {
        if (!GuildCommon::CheckConnected()) return;
        // Remembered only once the request is queued: a reply then marks exactly this box.
        if (GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_SCORE_AWARD(DonateRules::BoxThreshold(b)),
                                    GameNet::ENetWait::Spinner))
            m_iAwaitedBox = b;
        return;
    }
    // One pop-up at a time: the pointer stays set until the open one leaves the scene, and further
    // presses do nothing.
    if (_pAllianceJifenBox) return;
    if (CAllianceJiFenBoxLayer* list = CAllianceJiFenBoxLayer::create()) {
        // Filled before it joins the scene, so it never appears with the layout's own placeholder
        // contents.
        list->showBox(b);
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(list);
    }
}

}  // namespace Dunmarrow
