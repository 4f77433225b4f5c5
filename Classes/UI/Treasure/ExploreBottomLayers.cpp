/*
 * Drives the lower panels for the selected treasure box and the layer with its collected rewards.
 * The panels take the selection from CMyseriousTreasureUIData: the first lists table rewards, the
 * second takes a duration and starts the exploration, the third follows the box each frame, prints
 * its event log, sums the finds and frees the collect button when no time is left. Starting
 * changes local data only after the request was sent; collecting only sends. The reward layer
 * shows what CBoxDropData holds and resets it on OK.
 */
#include "UI/Treasure/ExploreBottomLayers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <ctime>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/TopLayers.h"
#include "UI/Treasure/TreasureCommon.h"
#include "UI/Treasure/TreasureLayouts.h"
#include "engine/console.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CExploreBottomLayer1* g_pExploreBottomLayer1 = nullptr;
CExploreBottomLayer2* g_pExploreBottomLayer2 = nullptr;
CExploreBottomLayer3* g_pExploreBottomLayer3 = nullptr;

namespace {
constexpr int kMaxExploreRewards = 4;
constexpr int kMaxExtraRewards = 3;
constexpr int kHeroRewardKind = 7;
constexpr unsigned kNoDurationString = 188;
constexpr unsigned kNoStaminaString = 221;
constexpr unsigned kFinishedString = 211;
constexpr unsigned kLogStringBase = 196;
constexpr unsigned kFoundNameString = 201;
constexpr unsigned kNameOnlyString = 203;
constexpr const char kDurationPicture[] = "json/texture/pic/pic_qianghua_014.png";
constexpr const char kDurationSelectedPicture[] = "json/texture/pic/pic_qianghua_015.png";
constexpr float kLogWidth = 755;
constexpr float kLogMinHeight = 190;
constexpr float kLogLineHeight = 35;
constexpr float kLogFontSize = 40;
constexpr int kFindsPerLine = 4;
const eng::Color3B kTimeColour(255, 255, 0);
const eng::Color3B kTextColour(255, 255, 255);
const eng::Color3B kFindColour(201, 0, 255);

// Null for a widget of another type as well as for a missing one, so callers test the result
// before touching its children.
eng::ui::ScrollView* scrollAt(const CGameBaseLayer* layer, const char* path) {
    return dynamic_cast<eng::ui::ScrollView*>(LoginLayouts::FindWidget(layer->getLayoutRoot(), path));
}

// The exploration rewards, then the extra rewards, each up to its first kind 0, from `index` on.
int addTableRewards(eng::ui::ScrollView* explore, eng::ui::ScrollView* extra, const SMyseriousTreasureBaseData& row,
                    int index) {
    // n is the next free place in the strip; starting it at the caller's index lets the rewards
    // follow heroes already shown there.
    int n = index;
    for (int i = 0; i < kMaxExploreRewards; ++i) {
        const SAwardTriple& award = row.aExploreAward[i];
        if (award.iKind == 0) break;
        ShowScrollViewInfo(explore, award.iKind, award.iId, award.iCount, n++);
    }
    // A separate extra strip starts again at place 0, a shared one goes on counting: after 2
    // exploration rewards from index 0, the first extra reward gets place 2.
    if (extra != explore) n = 0;
    for (int i = 0; i < kMaxExtraRewards; ++i) {
        const int* award = row.aiExtraAward[i];
        if (award[0] == 0) break;
        ShowScrollViewInfo(extra, award[0], award[1], award[2], n++);
    }
    return n;
}

// k must stay within 0..3, and the event must be of kind 1 or 2: for kinds 5 and 7 the same bytes
// hold a name.
GameNet::SBoxDropItemInfo findOf(const GameNet::_STreasuryEventLog& log, int k) {
    GameNet::SBoxDropItemInfo find;
    GameNet::ReadBoxDropItemInfo(log.abFinds + k * sizeof(GameNet::SBoxDropItemInfo), sizeof(GameNet::SBoxDropItemInfo), find);
    return find;
}

bool isFindKind(int kind) { return kind == 1 || kind == 2; }
}  // namespace

// Reads the bytes of abFinds as text, which fits events 5 and 7 only; the field's size is passed
// along as the bound.
std::string TreasureLogName(const GameNet::_STreasuryEventLog& log) {
    return FieldText(reinterpret_cast<const char*>(log.abFinds), sizeof log.abFinds);
}

// ---- panel 1: the rewards of an occupied box ----

CExploreBottomLayer1::CExploreBottomLayer1() { DM_CLAIM_INSTANCE(g_pExploreBottomLayer1, CExploreBottomLayer1); }
CExploreBottomLayer1::~CExploreBottomLayer1() { DM_DROP_INSTANCE(g_pExploreBottomLayer1, CExploreBottomLayer1); }

eng::ui::Widget* CExploreBottomLayer1::find(const std::string& path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CExploreBottomLayer1::init() {
    return eng::Layer::init() && initializeLayerFromJsonFile(ExploreBottom1Layout::kFile);
}

// Both strips are emptied first, so entering again neither lists rewards twice nor keeps those of
// another box. Without a table row they stay empty.
void CExploreBottomLayer1::onEnter() {
    CGameBaseLayer::onEnter();
    eng::ui::ScrollView* explore = scrollAt(this, ExploreBottom1Layout::kExploreStrip);
    eng::ui::ScrollView* extra = scrollAt(this, ExploreBottom1Layout::kExtraStrip);
    if (explore) explore->removeAllChildren();
    if (extra) extra->removeAllChildren();
    if (const SMyseriousTreasureBaseData* row = SelectedTreasureRow()) addTableRewards(explore, extra, *row, 0);
}

// ---- panel 2: the preparation ----

constexpr CExploreBottomLayer2::SDuration CExploreBottomLayer2::kDurations[3];

CExploreBottomLayer2::CExploreBottomLayer2() { DM_CLAIM_INSTANCE(g_pExploreBottomLayer2, CExploreBottomLayer2); }
CExploreBottomLayer2::~CExploreBottomLayer2() { DM_DROP_INSTANCE(g_pExploreBottomLayer2, CExploreBottomLayer2); }

eng::ui::Widget* CExploreBottomLayer2::find(const std::string& path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CExploreBottomLayer2::init() {
    if (!eng::Layer::init() || !initializeLayerFromJsonFile(ExploreBottom2Layout::kFile)) return false;
    OnTouchEnded(find(ExploreBottom2Layout::kBeginBtn), [this] { BtnBegin(); });
    // The buttons are found by consecutive tags written as paths. k is captured by value, because
    // the listener runs after the loop has ended.
    for (int k = 0; k < 3; ++k) {
        OnTouchEnded(find(std::to_string(ExploreBottom2Layout::kFirstDurationTag + k)), [this, k] {
            EventSystem::Sound::playEffect(kTreasureClickSound);
            SelectDuration(k);
        });
    }
    return true;
}

// -1 stands for no choice, so each entry asks for a duration anew and BtnBegin refuses until one
// is picked.
void CExploreBottomLayer2::onEnter() {
    CGameBaseLayer::onEnter();
    m_iDuration = -1;
    updateDurationPictures();
}

// An index outside 0..2 keeps the present choice.
void CExploreBottomLayer2::SelectDuration(int index) {
    if (index < 0 || index >= 3) return;
    m_iDuration = index;
    updateDurationPictures();
}

void CExploreBottomLayer2::updateDurationPictures() {
    for (int k = 0; k < 3; ++k) {
        auto* button = dynamic_cast<eng::ui::Button*>(find(std::to_string(ExploreBottom2Layout::kFirstDurationTag + k)));
        if (!button) continue;
        // One picture serves all three button states, so the look tells the choice and does not
        // change on a press.
        const char* picture = k == m_iDuration ? kDurationSelectedPicture : kDurationPicture;
        button->loadTextures(picture, picture, picture);
    }
}

// Lists the chosen heroes and then the table rewards in one strip. The slots are limited by both
// the row and the data's own array. n moves only for a hero that is shown, so empty slots leave no
// gap: heroes in slots 0 and 2 take places 0 and 1, and the rewards start at 2.
void CExploreBottomLayer2::ShowScrollView() {
    eng::ui::ScrollView* strip = scrollAt(this, ExploreBottom2Layout::kStrip);
    if (!strip) return;
    strip->removeAllChildren();
    const SMyseriousTreasureBaseData* row = SelectedTreasureRow();
    if (!row) return;
    const CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    int n = 0;
    for (int slot = 0; slot < std::min(row->iHeroSlots, CMyseriousTreasureUIData::kHeroSlots); ++slot) {
        if (!data->getReadHero()[slot]) continue;
        ShowScrollViewInfo(strip, kHeroRewardKind, data->getReadyHeroID(slot), 1, n++);
    }
    addTableRewards(strip, strip, *row, n);
}

// Checks the duration, the stamina, the state of the box, its wire id and at last the connection
// and the send. Each refusal returns before stamina, heroes or box are changed, so the player can
// simply press again.
void CExploreBottomLayer2::BtnBegin() {
    EventSystem::Sound::playEffect(kTreasureClickSound);
    if (m_iDuration < 0 || m_iDuration >= 3) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoDurationString));
        return;
    }
    const SDuration& duration = kDurations[m_iDuration];
    // The cast makes this a signed 64-bit comparison, whatever the type of the field. Having
    // exactly the needed stamina is enough.
    if (static_cast<long long>(Data::g_player.GetPlayerData().dwTili) < duration.stamina) {
        // The text is the fallback for when CreateTiLiTipsLayer returns 0.
        if (CreateTiLiTipsLayer() == 0) Game::CRootScene::ShowSystemTips(Game::GameString(kNoStaminaString));
        return;
    }
    CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    // One exploration per box: a box already exploring sends nothing more.
    if (SelectedTreasureState() != TBS_OCCUPIED) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure box %d is not waiting for an exploration", data->getSelectBox());
        return;
    }
    const int boxId = TreasureWireBoxId(__FUNCTION__);
    // A negative id has to stop here: the cast to uint8_t below would turn -1 into 255.
    if (boxId < 0) return;
    // The place in the array is the hero slot, and an empty slot sends 0. With 4 places here,
    // kHeroSlots must not exceed 4.
    std::array<uint64_t, 4> heroes = {};
    for (int slot = 0; slot < CMyseriousTreasureUIData::kHeroSlots; ++slot) {
        if (const Data::CHero* hero = data->getReadHero()[slot]) heroes[static_cast<size_t>(slot)] = hero->GetUniqueID();
    }
    // The exploration begins here and the reply changes nothing, so a request that never left
    // must change nothing either.
    if (!UiCommon::TestGameConnection() || !GameNet::SendNetRequest(GameNet::Build_NET_GS_ACTIVITY_TREASURY_EXPLORE(static_cast<uint8_t>(boxId),
                                                                                  static_cast<uint8_t>(m_iDuration), heroes))) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the exploration request was not sent: nothing begun");
        return;
    }
    // Stamina and seconds come from the local kDurations entry, while the request carries only its
    // index. Reordering that table would therefore change what a request means.
    Data::g_player.DecCurTili(duration.stamina);
    eng::Console::writef("m_iSelectIndex[%d]", data->getSelectBox());
    data->addTreasureBoxHero();
    data->setSelectBoxExploring(static_cast<uint32_t>(duration.seconds));
    // Opened last, so that the screen is built after the box has been changed.
    Game::CRootScene::OpenInterface(Game::UILT_MysteriousTreasure);
}

// ---- panel 3: the running or finished exploration ----

CExploreBottomLayer3::CExploreBottomLayer3() { DM_CLAIM_INSTANCE(g_pExploreBottomLayer3, CExploreBottomLayer3); }
CExploreBottomLayer3::~CExploreBottomLayer3() { DM_DROP_INSTANCE(g_pExploreBottomLayer3, CExploreBottomLayer3); }

eng::ui::Widget* CExploreBottomLayer3::find(const std::string& path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CExploreBottomLayer3::init() {
    if (!eng::Layer::init() || !initializeLayerFromJsonFile(ExploreBottom3Layout::kFile)) return false;
    eng::ui::Widget* collect = find(ExploreBottom3Layout::kCollectBtn);
    // Stays untouchable until update sees that no time is left.
    if (collect) collect->setTouchEnabled(false);
    OnTouchEnded(collect, [this] { BtnCollect(); });
    return true;
}

void CExploreBottomLayer3::onEnter() {
    CGameBaseLayer::onEnter();
    scheduleUpdate();
}

void CExploreBottomLayer3::onExit() {
    unscheduleUpdate();
    m_Finds.clear();
    CGameBaseLayer::onExit();
}

// Serves two uses. With clock set, seconds is a point in time, shown as the local time of day.
// Otherwise it is a span, with negative values shown as 0, whose hours may pass two digits: 3725
// gives 01:02:05 and 360000 gives 100:00:00.
std::string CExploreBottomLayer3::getTime(long long seconds, bool clock) {
    char text[32];
    if (clock) {
        const std::time_t at = static_cast<std::time_t>(seconds);
        std::tm local = {};
        // localtime_r fills the caller's struct, so the result does not sit in a buffer shared
        // with other calls.
        localtime_r(&at, &local);
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    } else {
        if (seconds < 0) seconds = 0;
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    }
    return text;
}

// Appends one coloured piece. The tag advances through the reference, so the pieces of one text
// get different tags. A line breaks only where lineEnd adds the newline, so the last piece of each
// event must set it.
void CExploreBottomLayer3::CreateRichElementText(eng::ui::RichText* text, int& tag, bool lineEnd, const eng::Color3B& colour,
                                                 const std::string& words) {
    if (!text) return;
    text->pushBackElement(
        eng::ui::RichElementText::create(tag++, colour, 255, lineEnd ? words + "\n" : words, g_sBlackFontName, kLogFontSize));
}

// The countdown is read from the box every frame; nothing here lowers dwLeftTime.
void CExploreBottomLayer3::update(float) {
    const CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    const GameNet::_STreasureBox* box = data->getBox(data->getSelectBox());
    if (!box) return;
    SetLabelText(find(ExploreBottom3Layout::kCountdownLabel), getTime(box->dwLeftTime, false));
    const int lines = static_cast<int>(data->getSelectTreasuryEventLog().size());
    // Rebuilt only when the log grows, never every frame.
    if (lines > m_iLogLines) {
        m_iLogLines = lines;
        ShowLog();
        ShowItemInfo();
    }
    // Comes after the log check, so lines that arrive together with the end are still shown before
    // the updates stop.
    if (box->dwLeftTime == 0) {
        unscheduleUpdate();
        if (eng::ui::Widget* collect = find(ExploreBottom3Layout::kCollectBtn)) collect->setTouchEnabled(true);
        SetLabelText(find(ExploreBottom3Layout::kStatusLabel), Game::GameString(kFinishedString));
    }
}

// Writes the whole log anew into one RichText. Each known event gives its time, then the texts and
// names its kind calls for, and its last piece closes the line.
void CExploreBottomLayer3::ShowLog() {
    eng::ui::ScrollView* strip = scrollAt(this, ExploreBottom3Layout::kLogStrip);
    if (!strip) return;
    // Emptying the strip takes the old text out with it, so the pointer is cleared before a new
    // one is made.
    if (m_pRichText) {
        strip->removeAllChildren();
        m_pRichText = nullptr;
    }
    m_pRichText = eng::ui::RichText::create();
    m_pRichText->ignoreContentAdaptWithSize(false);
    m_pRichText->setSize(eng::Size(kLogWidth, kLogMinHeight));
    // Anchored at the top left corner, so placing it at the container's full height below puts the
    // first line at the top.
    m_pRichText->setAnchorPoint(eng::Vec2(0, 1));
    strip->addChild(m_pRichText);
    int tag = 0;
    int counted = 0;
    for (const GameNet::_STreasuryEventLog& log : CMyseriousTreasureUIData::getInstance()->getSelectTreasuryEventLog()) {
        const int kind = log.cKind;
        if (kind < 1 || kind > 7) continue;  // an unknown event adds nothing
        ++counted;
        const std::string time = "[" + getTime(log.dwTime, true) + "]";
        CreateRichElementText(m_pRichText, tag, false, kTimeColour, time);
        switch (kind) {
            case 1:
            case 2: {
                // Looks for the last filled slot, because that piece has to carry the line break.
                // With finds in slots 0 and 2, last is 2: slot 1 is skipped and slot 2 ends the
                // line.
                int last = -1;
                for (int k = 0; k < kFindsPerLine; ++k)
                    if (findOf(log, k).cType != 0) last = k;
                // A line without finds ends on its event text, so the next line starts a new one.
                CreateRichElementText(m_pRichText, tag, last < 0, kTextColour, Game::GameString(kLogStringBase + kind));
                for (int k = 0; k <= last; ++k) {
                    const GameNet::SBoxDropItemInfo find = findOf(log, k);
                    if (find.cType == 0) continue;
                    char words[160];
                    // A long name is cut so that the text keeps to 159 bytes and its ending zero.
                    std::snprintf(words, sizeof words, " %sx%d", getItemName(find.cType, find.wID), find.iNum);
                    CreateRichElementText(m_pRichText, tag, k == last, kFindColour, words);
                }
                break;
            }
            // The name stands between two texts, strings 196 and 201. Kind 7 has no text before
            // its name and closes with string 203.
            case 5:
                CreateRichElementText(m_pRichText, tag, false, kTextColour, Game::GameString(kLogStringBase));
                CreateRichElementText(m_pRichText, tag, false, kFindColour, TreasureLogName(log));
                CreateRichElementText(m_pRichText, tag, true, kTextColour, Game::GameString(kFoundNameString));
                break;
            case 7:
                CreateRichElementText(m_pRichText, tag, false, kFindColour, TreasureLogName(log));
                CreateRichElementText(m_pRichText, tag, true, kTextColour, Game::GameString(kNameOnlyString));
                break;
            // The string number is 196 plus the kind, which gives 199, 200 and 202.
            default:  // 3, 4 and 6
                CreateRichElementText(m_pRichText, tag, true, kTextColour, Game::GameString(kLogStringBase + kind));
                break;
        }
    }
    m_pRichText->formatText();
    // Each event shown counts as one line of 35, with 190 as the least height: 5 events come to
    // 175 and get 190, 6 get 210. Skipped kinds add no height.
    const float height = std::max(counted * kLogLineHeight, kLogMinHeight);
    m_pRichText->setPosition(eng::Vec2(0, height));
    strip->setInnerContainerSize(eng::Size(kLogWidth, height));
}

// Adds a find to the sum with the same type and id, or appends it as a new one. The order of first
// appearance is kept and decides the places in the strip; type 0 marks an empty slot.
void CExploreBottomLayer3::SelectBoxItem(const GameNet::SBoxDropItemInfo& find) {
    if (find.cType == 0) return;
    for (GameNet::SBoxDropItemInfo& sum : m_Finds) {
        if (sum.cType != find.cType || sum.wID != find.wID) continue;
        // Added in 64 bits and then clamped, so 2000000000 + 200000000 gives 2147483647 instead of
        // overflowing the 32-bit count.
        const long long total = static_cast<long long>(sum.iNum) + find.iNum;
        sum.iNum = static_cast<int32_t>(std::min<long long>(std::max<long long>(total, INT32_MIN), INT32_MAX));
        return;
    }
    m_Finds.push_back(find);
}

// Sums over the whole log each time, so m_Finds must be cleared first; otherwise every rebuild
// would count the earlier events again. The sums are made even when the strip is missing.
void CExploreBottomLayer3::ShowItemInfo() {
    eng::ui::ScrollView* strip = scrollAt(this, ExploreBottom3Layout::kFindsStrip);
    if (strip) strip->removeAllChildren();
    m_Finds.clear();
    for (const GameNet::_STreasuryEventLog& log : CMyseriousTreasureUIData::getInstance()->getSelectTreasuryEventLog()) {
        // Without this test the name bytes of kinds 5 and 7 would be summed as finds.
        if (!isFindKind(log.cKind)) continue;
        for (int k = 0; k < kFindsPerLine; ++k) SelectBoxItem(findOf(log, k));
    }
    if (!strip) return;
    for (size_t i = 0; i < m_Finds.size(); ++i) {
        eng::ui::ImageView* image = eng::ui::ImageView::create();
        // The pictures lie 115 apart, starting at 60: the third is at x 290, and three of them
        // make the container 360 wide.
        image->setPosition(eng::Vec2(60 + 115 * static_cast<float>(i), 90));
        eng::ui::Label* label = eng::ui::Label::create();
        label->setFontSize(20);
        label->setPosition(eng::Vec2(0, -66));
        image->addChild(label);
        strip->addChild(image, 3);
        ShowItemPic(image, label, m_Finds[i].cType, m_Finds[i].wID, m_Finds[i].iNum);
    }
    strip->setInnerContainerSize(eng::Size(120 * static_cast<float>(m_Finds.size()), 152));
}

// Only sends the request: the box, the finds and the button are left as they are. A negative id is
// stopped before the cast, as in BtnBegin.
void CExploreBottomLayer3::BtnCollect() {
    if (!UiCommon::TestGameConnection()) return;
    const int boxId = TreasureWireBoxId(__FUNCTION__);
    if (boxId < 0) return;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_ACTIVITY_TREASURY_FINISH(static_cast<uint8_t>(boxId)), GameNet::ENetWait::Spinner);
}

// ---- the reward box ----

namespace {
constexpr int kRewardPriority = -200;
constexpr int kRewardColumns = 5;
constexpr float kRewardRowHeight = 195;
}  // namespace

CExploreRewardLayer::CExploreRewardLayer() { logCreateNow("CExploreRewardLayer", this, __FUNCTION__, __LINE__); }
CExploreRewardLayer::~CExploreRewardLayer() { logDestroyNow("CExploreRewardLayer", this, __FUNCTION__, __LINE__); }

eng::ui::Widget* CExploreRewardLayer::find(const std::string& path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

// ShowReward runs during creation, so CBoxDropData must be filled before the layer is created;
// drops that come later are not picked up.
bool CExploreRewardLayer::init() {
    if (!eng::Layer::init() || !initializeLayerFromJsonFile(ExploreRewardLayout::kFile, kRewardPriority)) return false;
    OnTouchEnded(find(ExploreRewardLayout::kOkBtn), [this] { BtnOk(); });
    ShowReward();
    // Keeps the collect button from being pressed beneath this layer. The layer can also open
    // without panel 3, hence the tests.
    if (g_pExploreBottomLayer3 && g_pExploreBottomLayer3->getTouchGroup())
        g_pExploreBottomLayer3->getTouchGroup()->setTouchEnabled(false);
    return true;
}

// Lays the drops out in rows of 5 from the top. Up to 10 drops use 2 rows and leave the
// container's size alone; more enlarge it. For 12 drops, 12 / 5 + 1 gives 3 rows and a height of
// 585, so the drop with index 7 sits at x 75 + 150 * 2 = 375 and y 585 - 70 - 160 = 355.
void CExploreRewardLayer::ShowReward() {
    auto* strip = dynamic_cast<eng::ui::ScrollView*>(find(ExploreRewardLayout::kStrip));
    if (!strip) return;
    const CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    const int n = drops->GetBoxDropCount();
    int rows = 2;
    if (n > 10) {
        rows = n / kRewardColumns + 1;
        strip->setInnerContainerSize(eng::Size(strip->getSize().width, static_cast<float>(rows) * kRewardRowHeight));
    }
    const float height = static_cast<float>(rows) * kRewardRowHeight;
    for (int i = 0; i < n; ++i) {
        const GameNet::SBoxDropItemInfo* drop = drops->GetBoxDropData(i);
        if (!drop) continue;
        eng::ui::ImageView* image = eng::ui::ImageView::create();
        image->setPosition(eng::Vec2(75 + 150 * static_cast<float>(i % kRewardColumns), height - 70 - 160 * static_cast<float>(i / kRewardColumns)));
        eng::ui::Label* label = eng::ui::Label::create();
        label->setFontSize(20);
        label->setPosition(eng::Vec2(0, -66));
        image->addChild(label);
        strip->addChild(image);
        ShowItemPic(image, label, drop->cType, drop->wID, drop->iNum);
    }
}

// The drops are reset while closing, so they are not shown again by a later reward layer. The
// removal can destroy this layer, so no member is used after it.
void CExploreRewardLayer::BtnOk() {
    CBoxDropData::SharedBoxDropData()->InitializeData();
    removeFromParentAndCleanup(true);
    Game::CRootScene::OpenInterface(Game::UILT_MysteriousTreasure);
}

// Each call adds a new layer, as no shared pointer is kept for this one. The result is null when
// creation fails.
CExploreRewardLayer* OpenExploreRewardLayer() {
    CExploreRewardLayer* layer = CExploreRewardLayer::create();
    if (layer) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    return layer;
}

}  // namespace Dunmarrow
