/*
 * Shows the treasure boxes with their states and sends a tap to the screen that fits. Entering
 * draws the player's portrait and name, then sets up each box from the shared treasure data; boxes
 * under exploration are flagged so that the per-frame update rewrites their countdown. The
 * remaining time is read from the box record and never counted down here. A tap stores the box as
 * the shared selection, which the description and exploration screens then read, so it is stored
 * before either opens.
 */
#include "UI/Treasure/MysteriousTreasureLayer.h"

#include <cstdio>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Treasure/TreasureCommon.h"
#include "UI/Treasure/TreasureLayouts.h"

namespace Dunmarrow {

namespace {
constexpr unsigned kExploringString = 210;
constexpr unsigned kFinishedString = 211;
constexpr unsigned kLevelString = 224;
constexpr const char kLockedPicture[] = "json/texture/pic/pic_new_fuben_022.png";
constexpr const char kOccupiedPicture[] = "json/texture/pic/pic_qianghua_019.png";
constexpr const char kPortraitFormat[] = "json/texture/monster/a/m_a_%04d.png";

// Boxes count from 0 in code but from 1 in the layout, so box 0 has its children under "1/".
std::string boxPath(int box, const char* child) { return std::to_string(box + 1) + "/" + child; }
}  // namespace

// Hours are not wrapped into days: 3725 gives 01:02:05 and 90000 gives 25:00:00. The largest
// 32-bit value gives 1193046:28:15, 13 characters, which fits the buffer.
std::string CMysteriousTreasureLayer::CountdownText(unsigned seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

eng::ui::Widget* CMysteriousTreasureLayer::find(const std::string& path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CMysteriousTreasureLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(TreasureEntryLayout::kFile)) return false;
    // The lambda takes the zero-based box number by value, while the widget's path is one higher.
    for (int box = 0; box < kTreasureBoxCount; ++box) OnTouchEnded(find(std::to_string(box + 1)), [this, box] { BtnBox(box); });
    OnTouchEnded(find(TreasureEntryLayout::kExitBtn), [] {
        EventSystem::Sound::playEffect(kTreasureClickSound);
        Game::CRootScene::OpenInterface(Game::UILT_EventCopy);
    });
    // Their role is the layout's: they only click.
    for (const char* path : {TreasureEntryLayout::kOtherBtn1, TreasureEntryLayout::kOtherBtn2})
        OnTouchEnded(find(path), [] { EventSystem::Sound::playEffect(kTreasureClickSound); });
    return true;
}

void CMysteriousTreasureLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // Without this, update is not called and the countdowns stand still; onExit undoes it.
    scheduleUpdate();
    ShowMainBottomLayer(this);
    InitTopInfo();
    InitBtnInfo();
}

void CMysteriousTreasureLayer::onExit() {
    unscheduleUpdate();
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CMysteriousTreasureLayer::InitTopInfo() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    // The portrait number is the gender value plus 5, so gender 1 loads m_a_0006.png.
    LoadNumberedPicture(find(TreasureEntryLayout::kPortrait), kPortraitFormat, role.byGender + 5);
    SetLabelText(find(TreasureEntryLayout::kNameLabel), FieldText(role.szRoleName, sizeof role.szRoleName));
}

void CMysteriousTreasureLayer::InitBtnInfo() {
    for (int box = 0; box < kTreasureBoxCount; ++box) setBtnInfo(box);
}

// Puts one box into a neutral look, with its picture shown and both labels hidden, and then
// applies what its state needs. Starting from that reset lets the method be called again after a
// state change without remains of the old state.
void CMysteriousTreasureLayer::setBtnInfo(int box) {
    if (box < 0 || box >= kTreasureBoxCount) return;
    // Cleared first and set again only for an exploring box, so a box that leaves that state drops
    // out of the per-frame update.
    m_abCountdown[box] = false;
    eng::ui::Widget* button = find(std::to_string(box + 1));
    eng::ui::Widget* image = find(boxPath(box, TreasureEntryLayout::kStateImage));
    eng::ui::Widget* state = find(boxPath(box, TreasureEntryLayout::kStateLabel));
    eng::ui::Widget* countdown = find(boxPath(box, TreasureEntryLayout::kCountdownLabel));
    SetWidgetShown(image, true);
    SetWidgetShown(state, false);
    SetWidgetShown(countdown, false);
    // Locked boxes stay tappable too, which lets BtnBox tell the player the level they need.
    if (button) button->setTouchEnabled(true);
    const GameNet::_STreasureBox* record = CMyseriousTreasureUIData::getInstance()->getBox(box);
    // A box without a record is drawn as locked. This also means the exploring case can read the
    // record without a null check.
    switch (record ? static_cast<int>(record->cState) : static_cast<int>(TBS_LOCKED)) {
        case TBS_LOCKED: LoadImage(image, kLockedPicture); break;
        case TBS_OPEN: SetWidgetShown(image, false); break;
        case TBS_OCCUPIED: LoadImage(image, kOccupiedPicture); break;
        case TBS_EXPLORING:
            SetWidgetShown(image, false);
            SetWidgetShown(state, true);
            SetLabelText(state, Game::GameString(kExploringString));
            SetWidgetShown(countdown, true);
            SetLabelText(countdown, CountdownText(record->dwLeftTime));
            m_abCountdown[box] = true;
            break;
        case TBS_FINISHED:
            SetWidgetShown(image, false);
            SetWidgetShown(state, true);
            SetLabelText(state, Game::GameString(kFinishedString));
            break;
        // An unknown state keeps the neutral look with whatever picture the widget already holds.
        default: break;
    }
}

void CMysteriousTreasureLayer::update(float) {
    const CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    for (int box = 0; box < kTreasureBoxCount; ++box) {
        // Skips boxes that show no countdown, which spares them the record lookup and the text
        // change every frame.
        if (!m_abCountdown[box]) continue;
        const GameNet::_STreasureBox* record = data->getBox(box);
        if (!record) continue;
        // The data's tick may have finished the box this frame: show that at once.
        if (record->cState == TBS_FINISHED) {
            // Redrawing also clears the countdown flag, so the change to the finished look happens
            // once and later frames pass the box by.
            setBtnInfo(box);
            continue;
        }
        SetLabelText(find(boxPath(box, TreasureEntryLayout::kCountdownLabel)), CountdownText(record->dwLeftTime));
    }
}

void CMysteriousTreasureLayer::BtnBox(int box) {
    EventSystem::Sound::playEffect(kTreasureClickSound);
    CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    // Comes before the lookups below, since SelectedTreasureRow and SelectedTreasureState work on
    // the stored selection. The selection stays on this box even if the tap is then refused.
    data->setSelectBox(box);
    const SMyseriousTreasureBaseData* row = SelectedTreasureRow();
    if (!row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure box %d has no table row", box);
        return;
    }
    // The opening level itself is enough: with iOpenLevel 30, level 29 gets the tip and level 30
    // goes on. The check precedes the state, so a player below the level sees the tip whatever
    // state the box is in.
    if (static_cast<int>(Data::g_player.GetPlayerData().wLevel) < row->iOpenLevel) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameString(kLevelString, {row->iOpenLevel}).c_str());
        return;
    }
    // An open box leads to its description and challenge, a conquered one to the exploration
    // screen, which sorts out the three remaining states itself. A box still locked despite a
    // sufficient level only clicks.
    switch (SelectedTreasureState()) {
        case TBS_OPEN: Game::CRootScene::OpenInterface(Game::UILT_MysteriousTreasureDescribe); break;
        case TBS_OCCUPIED:
        case TBS_EXPLORING:
        case TBS_FINISHED: Game::CRootScene::OpenInterface(Game::UILT_MysteriousTreasureExplore); break;
        default: break;
    }
}

}  // namespace Dunmarrow
