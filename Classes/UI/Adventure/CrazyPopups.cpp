/*
 * Carries a task through its pop-ups. The difficulty choice stores the chosen stars, the mission
 * and the battle type and sends the enter request. The floor's box works out its reward row,
 * claims it, and then either moves the run on or opens the buff choice, whose purchase moves the
 * run on instead. They share the adventure data, while the box takes its floor from the reward
 * slot its opener has set. Closing removes a pop-up from its parent and may destroy it, so code
 * that goes on afterwards holds a reference first.
 */
#include "UI/Adventure/CrazyPopups.h"

#include <cstdio>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "UI/Adventure/AdventureLayouts.h"
#include "UI/Adventure/AdventureRules.h"
#include "UI/Adventure/CrazyAdventureLayer.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/WidgetHelpers.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CCrazyChangeLayer* g_pCrazyChangeLayer = nullptr;
CCrazyBoxLayer* g_pCrazyBoxLayer = nullptr;
CCrazyEndLayer* g_pCrazyEndLayer = nullptr;

namespace {

constexpr unsigned kTipStars = 98;

CCrazyAdventureData* adventure() { return CCrazyAdventureData::ShareData(); }

// The format must hold exactly one %lld, since the value is passed as a long long. The longest
// text in use, a plus sign, 20 characters and a percent sign, takes 23 bytes with its terminator
// and fits.
void setText(eng::ui::Widget* widget, const char* format, long long value) {
    auto* label = dynamic_cast<eng::ui::Label*>(widget);
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setText(text);
}

// Used where a table row is missing, so that a choice without data cannot be pressed.
void disable(eng::ui::Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(false);
    widget->setEnabled(false);
}

// The screen's next task, also when the screen went meanwhile (the run moves on in any case).
void nextTask() {
    // Exactly one branch may run: showNewTask calls AdvanceRun itself, so doing both would move
    // the run two steps.
    if (auto* screen = dynamic_cast<CCrazyAdventureLayer*>(g_pCrazyAdventureLayer)) {
        screen->showNewTask();
    } else if (CCrazyAdventureData* data = adventure()) {
        Adventure::AdvanceRun(*data);
    }
}

}  // namespace

void AddCrazyPopup(CCrazyPopupBase* popup) {
    if (!popup || !Game::g_RootScene) return;
    Game::g_RootScene->Add2ndNodeChild(popup);
}

eng::ui::Widget* CCrazyPopupBase::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

// May delete the pop-up when the parent held the last reference. Callers either make this their
// last step or retain the object around it.
void CCrazyPopupBase::close() { removeFromParentAndCleanup(true); }

// ---- difficulty ----------------------------------------------------------------------------

CCrazyChangeLayer::CCrazyChangeLayer() { DM_CLAIM_INSTANCE(g_pCrazyChangeLayer, CCrazyChangeLayer); }
CCrazyChangeLayer::~CCrazyChangeLayer() { DM_DROP_INSTANCE(g_pCrazyChangeLayer, CCrazyChangeLayer); }

bool CCrazyChangeLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(CrazyChangeLayout::kFile, kPriority)) return false;
    OnTouchEnded(find(CrazyChangeLayout::kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        close();
    });
    initializeLayer();
    return true;
}

void CCrazyChangeLayer::onExit() {
    leaveInstance(g_pCrazyChangeLayer, this);
    CFilterLayer::onExit();
}

void CCrazyChangeLayer::initializeLayer() {
    using namespace CrazyChangeLayout;
    const CCrazyAdventureData* data = adventure();
    if (!data) return;
    const auto& run = data->getRunState();
    // The same running number as on the screen's task buttons: floor 4, task 2 gives 4 * 3 + 2 - 3
    // = 11.
    setText(find(kTaskLabel), "%lld", run.cFloor * 3 + run.cTask - 3);
    for (int i = 0; i < 3; ++i) {
        eng::ui::Widget* image = find(kImages[i]);
        if (!image) continue;
        eng::ui::Widget* button = LoginLayouts::FindWidget(image, kChooseBtn);
        // The index is the difficulty, 0 to 2. A difficulty without a row loses its button while
        // the others stay usable.
        const SCrazyAdventureData* row = data->getCrazyAdventureData(i);
        if (!row) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no adventure row for floor %d task %d difficulty %d: choice off",
                           run.cFloor, run.cTask, i);
            disable(button);
            continue;
        }
        setText(LoginLayouts::FindWidget(image, kStoneLabel), "%lld", row->iShowValue);
        setText(LoginLayouts::FindWidget(image, kReqLabel), "%lld", row->iRequirement);
        setText(LoginLayouts::FindWidget(image, kAtkLabel), "%lld", row->iUnknown);
        if (!button) continue;
        button->setTag(kChooseTag + i);
        // The handler captures the index itself, so a press does not depend on the tag.
        OnTouchEnded(button, [this, i] { choose(i); });
    }
}

void CCrazyChangeLayer::choose(int difficulty) {
    EventSystem::Sound::playEffect(kClickSound);
    CCrazyAdventureData* data = adventure();
    const SCrazyAdventureData* row = data ? data->getCrazyAdventureData(difficulty) : nullptr;
    if (!row) return;
    // Nothing is stored before this test, so after a failed one the earlier star choice and
    // mission stand and the pop-up stays open. Past it, difficulty 0 is stored as 1 star and
    // difficulty 2 as 3 stars, the amount a win later adds to the run.
    if (!UiCommon::TestGameConnection()) return;
    // No stamina or bag check: the adventure's battles cost neither.
    data->setNowTaskStarNum(difficulty + 1);
    // The mission and battle type are set before the request goes out, so they are in place when
    // its answer arrives.
    g_iMissionID = row->iMissionId;
    g_iPVEOrPVP = 1;
    Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_Adventure);
    const auto& run = data->getRunState();
    GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_ADVENTURE_ENTER(run.cFloor, run.cTask),
                            GameNet::ENetWait::Spinner);
    // Last, because the pop-up may be gone after it.
    close();
}

// ---- floor box -----------------------------------------------------------------------------

CCrazyBoxLayer::CCrazyBoxLayer() { DM_CLAIM_INSTANCE(g_pCrazyBoxLayer, CCrazyBoxLayer); }
CCrazyBoxLayer::~CCrazyBoxLayer() { DM_DROP_INSTANCE(g_pCrazyBoxLayer, CCrazyBoxLayer); }

// Sets up only the layout and the claim button. The rewards follow in initializeLayer, as the
// stars are known only to the opener.
bool CCrazyBoxLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(CrazyBoxLayout::kFile, kPriority)) return false;
    OnTouchEnded(find(CrazyBoxLayout::kClaimBtn), [this] { BtnClaim(); });
    return true;
}

void CCrazyBoxLayer::onExit() {
    // The global pointer is given up on leaving the scene, not first in the destructor, because
    // BtnClaim keeps the removed box alive while its successor opens.
    leaveInstance(g_pCrazyBoxLayer, this);
    CFilterLayer::onExit();
}

void CCrazyBoxLayer::initializeLayer(int stars) {
    const int floor = CGmameResetBuyTimesData::ShareData()->getChapterRewardChoice(Adventure::kRewardChoiceSlot);
    CBattleLvRewardData* rewards = GGameDataMgr ? &GGameDataMgr->m_BattleLvRewardData : nullptr;
    const CBattleLvRewardData::SGroup* group = rewards ? rewards->GetGroup(floor, Adventure::kRewardKind) : nullptr;
    bool clamped = false;
    // With a first row of 40 and three rows, 6 stars give 40 + 6 / 3 - 1 = 41. With 0 stars the
    // sum is 39, which is clamped to row 40. A floor without a reward group gives 0.
    m_iRewardRow = group ? Adventure::FloorBoxRow(group->iFirstRow, group->iRowNum, stars, &clamped) : 0;
    // The box stays open without pictures, and its claim button still carries the run on; BtnClaim
    // just sends no award for row 0.
    if (m_iRewardRow == 0) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "adventure floor %d has no star rewards: an empty box", floor);
        return;
    }
    if (clamped)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "adventure box of floor %d for %d stars: row kept at %d", floor, stars,
                       m_iRewardRow);
    const SBattleLvRewardBaseData* row = rewards->getBattleLvRewardBase(m_iRewardRow);
    if (!row || !m_pLayoutRoot) return;
    for (int j = 0; j < SBattleLvRewardBaseData::kEntries; ++j) {
        const auto& entry = row->aReward[j];
        // An entry of kind 0 is skipped but keeps its place, since the position follows the index:
        // entry 2 sits at 143 + 161 * 2 = 465 whether or not entry 1 is shown.
        if (entry.iAwardKind == 0) continue;
        eng::ui::ImageView* image = eng::ui::ImageView::create();
        eng::ui::Label* label = eng::ui::Label::create();
        if (!image || !label) continue;
        image->setPosition(kEntryX + kEntryStep * j, kEntryY);
        label->setPosition(0, -70);
        label->setFontSize(20);
        image->addChild(label, 2);
        m_pLayoutRoot->addChild(image, 2);
        // Runs before the text and colour are set, so whatever it writes to the label is replaced
        // by the lines below.
        ShowItemPic(image, label, entry.iAwardKind, entry.iItemId, entry.iCount);
        // The box names each entry by the reward row's own text, in white.
        label->setText(entry.szText ? entry.szText : "");
        label->setColor(eng::Color3B(255, 255, 255));
    }
}

void CCrazyBoxLayer::BtnClaim() {
    EventSystem::Sound::playEffect(kClickSound);
    // The flow does not wait for the answer to this request; the box closes and the next step
    // follows at once.
    if (m_iRewardRow > 0)
        GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_MISSION(static_cast<uint16_t>(m_iRewardRow)));
    retain();  // the box goes before the next step opens its successor
    close();
    const CCrazyAdventureData* data = adventure();
    // When judgeLastTask answers true there is no buff choice and the run takes its step directly.
    // Otherwise the buff choice opens, and its buy calls nextTask later.
    if (data && data->judgeLastTask()) {
        nextTask();
    } else if (CCrazyEndLayer* end = CCrazyEndLayer::create()) {
        AddCrazyPopup(end);
    }
    // Balances the retain above and may free the box, so no member may be used after it.
    release();
}

// ---- buff choice ---------------------------------------------------------------------------

CCrazyEndLayer::CCrazyEndLayer() { DM_CLAIM_INSTANCE(g_pCrazyEndLayer, CCrazyEndLayer); }
CCrazyEndLayer::~CCrazyEndLayer() { DM_DROP_INSTANCE(g_pCrazyEndLayer, CCrazyEndLayer); }

bool CCrazyEndLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(CrazyEndLayout::kFile, kPriority)) return false;
    initializeLayer();
    return true;
}

void CCrazyEndLayer::onExit() {
    leaveInstance(g_pCrazyEndLayer, this);
    CFilterLayer::onExit();
}

int CCrazyEndLayer::getSelectStartNum(int tag) {
    const int k = tag - kBuyTag;
    // Tag 10002 gives k = 1 and a cost of 6; tag 10004 gives k = 3, which is no choice, and so 0.
    return k >= 0 && k < 3 ? 3 * (k + 1) : 0;
}

void CCrazyEndLayer::initializeLayer() {
    using namespace CrazyEndLayout;
    const CCrazyAdventureData* data = adventure();
    setText(find(kStarLabel), "%lld", data ? data->getAvailableStarNum() : 0);
    const CCrazyAdventureAddBuffData* buffs = GGameDataMgr ? &GGameDataMgr->m_CrazyAdventureAddBuffData : nullptr;
    for (int k = 0; k < 3; ++k) {
        // The cost is also the key of the buff row. It must match getSelectStartNum, from which
        // buy works out the price again.
        const int cost = 3 * (k + 1);
        // Drawn once when the pop-up is built and kept, so that buy sends and applies the kind the
        // player was shown. The draws are independent, so two choices may offer the same kind. The
        // result, 0 to 5, indexes the icons, the words and the row's values.
        m_iKind[k] = static_cast<int>(Random::Next() % 6);
        eng::ui::Widget* image = find(kImages[k]);
        if (!image) continue;
        eng::ui::Widget* button = LoginLayouts::FindWidget(image, kBuyBtn);
        const SCrazyAdventureAddBuffData* row = buffs ? buffs->getCrazyAdventureAddBuffData(cost) : nullptr;
        if (!row) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no adventure buff row for %d stars: choice off", cost);
            disable(button);
            continue;
        }
        const int kind = m_iKind[k];
        if (auto* head = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(image, kHead)))
            head->loadTexture(CrazyPictures::g_CrazyAddBuffIcon[kind]);
        if (auto* word = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(image, kWord)))
            word->loadTexture(CrazyPictures::g_CrazyAddBuffWord[kind]);
        // The doubled percent sign prints one: a value of 15 shows as +15%.
        setText(LoginLayouts::FindWidget(image, kValue), "+%lld%%", row->aiValue[kind]);
        if (!button) continue;
        button->setTag(kBuyTag + k);
        OnTouchEnded(button, [this, tag = kBuyTag + k] { buy(tag); });
    }
    if (CCrazyWatchLayer* view = CCrazyWatchLayer::create()) {
        // The embedded view shows the buffs gained so far and must not be closed on its own; as a
        // child it goes away with this pop-up.
        view->setTouchAble(false);
        view->setPosition(0, kViewY);
        addChild(view, 1);
    }
}

void CCrazyEndLayer::buy(int tag) {
    EventSystem::Sound::playEffect(kClickSound);
    CCrazyAdventureData* data = adventure();
    const int cost = getSelectStartNum(tag);
    const int k = tag - kBuyTag;
    // A cost of 0 also means that k lies outside 0 to 2, so this return protects the m_iKind
    // access further down.
    if (!data || cost == 0) return;
    // With 5 stars left, a choice costing 6 only shows the tip. This and the other early returns
    // leave the pop-up open for another try.
    if (data->getAvailableStarNum() < cost) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTipStars));
        return;
    }
    const CCrazyAdventureAddBuffData* buffs = GGameDataMgr ? &GGameDataMgr->m_CrazyAdventureAddBuffData : nullptr;
    const SCrazyAdventureAddBuffData* row = buffs ? buffs->getCrazyAdventureAddBuffData(cost) : nullptr;
    // Looked up before sending, so a request never goes out for a buff whose value could not be
    // added afterwards.
    if (!row) return;
    if (!UiCommon::TestGameConnection()) return;
    // The buy counts once it is sent (its answer changes nothing); one that never left counts nothing.
    const int kind = m_iKind[k];
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_ADVENTURE_BATTLEVALUE(static_cast<uint8_t>(cost),
                                                                                     static_cast<uint8_t>(kind)))) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the adventure buff of kind %d was not sent: nothing bought", kind);
        return;
    }
    data->addPropAddValue(kind, static_cast<uint32_t>(row->aiValue[kind]), cost);
    // Keeps the pop-up alive past close() while this method is still running; the release at the
    // end balances it.
    retain();
    close();
    nextTask();
    release();
}

// ---- buff view -----------------------------------------------------------------------------

bool CCrazyWatchLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(CrazyWatchLayout::kFile, kPriority)) return false;
    OnTouchEnded(find(CrazyWatchLayout::kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        close();
    });
    initializeLayer();
    return true;
}

// Filled once from init, so an open view does not follow later changes. Without adventure data
// each kind shows +0%, and a missing icon is passed on as null, which setText skips.
void CCrazyWatchLayer::initializeLayer() {
    const CCrazyAdventureData* data = adventure();
    for (int i = 0; i < CCrazyAdventureData::kPropKinds; ++i) {
        eng::ui::Widget* icon = find(CrazyWatchLayout::kIcons[i]);
        const int32_t value = data ? static_cast<int32_t>(data->getRunState().adwPropAdd[i]) : 0;
        setText(icon ? LoginLayouts::FindWidget(icon, CrazyWatchLayout::kValue) : nullptr, "+%lld%%", value);
    }
}

// Needs the loaded layout, so call it after create. It switches the close button, the layout root
// and the touch group together, so that an inactive view takes no touches through any of the
// three.
void CCrazyWatchLayer::setTouchAble(bool flag) {
    if (eng::ui::Widget* close = find(CrazyWatchLayout::kCloseBtn)) {
        close->setEnabled(flag);
        close->setTouchEnabled(flag);
    }
    if (m_pLayoutRoot) m_pLayoutRoot->setTouchEnabled(flag);
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(flag);
}

}  // namespace Dunmarrow
