/*
 * Draws one task of the shared daily-task data into a table row and answers the row's button. The
 * table calls InitItemInfo each time it hands out the row, and the stored index is what BtnEvent
 * later uses to find the task again. A task short of its target leads to sendGoMsg, which checks
 * the level, opens the right screen and closes the pop-up; a finished one leads to sendReveiveMsg,
 * which sends the claim.
 */
#include "UI/DailyTask/EveryDayTaskItemLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/DailyTask/DailyTaskLayouts.h"
#include "UI/DailyTask/DailyTaskScreens.h"
#include "UI/DailyTask/EveryDayTaskLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr unsigned kLevelTip = 123;
constexpr unsigned kEliteTip = 167;
constexpr int kVipTaskType = CEveryDayTaskData::kVipType;

// The jumps that enter their screen through the battle front rather than by interface id.
struct SBattleJump {
    int interfaceId;
    void (*enter)();
};
// sendGoMsg searches this table first; a target found here calls its function and never reaches
// OpenInterface.
const SBattleJump kBattleJumps[] = {
    {Game::UILT_Competition, &Battle::sendEnterPvPLayerMsg},
    {Game::UILT_CrazyAdventure, &Battle::EnterCrazyAdventureLayer},
    {Game::UILT_KillBossShow, &Battle::sendEnterKillBossShowLayerMsg},
};

void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}
}  // namespace

eng::ui::Widget* CEveryDayTaskItemLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CEveryDayTaskItemLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(DailyTaskItemLayout::kFile, CEveryDayTaskLayer::kTablePriority, true)) return false;
    if (eng::ui::Widget* button = find(DailyTaskItemLayout::kButton)) {
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { BtnEvent(sender, type); });
    }
    return true;
}

// Runs again on a reused row that still shows another task, so each state sets both the button's
// pictures and its touch.
void CEveryDayTaskItemLayer::InitItemInfo(int index) {
    m_iIndex = index;
    const SUIEveryDayTaskInfo* slot = CEveryDayUIData::SharedBaseData()->getTaskInfo(index);
    if (!slot || !slot->pBase) return;
    const SEveryDayTaskData& row = *slot->pBase;
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(find(DailyTaskItemLayout::kIcon))) {
        char path[256];
        // The icon's folder depends on the task type. snprintf cuts a path at 255 characters
        // instead of running past the buffer.
        std::snprintf(path, sizeof path, row.iType == kVipTaskType ? DailyTaskPictures::kIconPic : DailyTaskPictures::kIconBtn,
                      row.szIcon ? row.szIcon : "");
        icon->loadTexture(path);
        icon->setScale(static_cast<float>(row.iIconValue));
    }
    setText(find(DailyTaskItemLayout::kName), row.szName ? row.szName : "");
    setText(find(DailyTaskItemLayout::kDescription), row.szDescription ? row.szDescription : "");
    // Progress beyond the target is shown as the target: 7 with a target of 5 reads 5/5, while 3
    // reads 3/5.
    const int shown = std::min(static_cast<int>(slot->cProgress), row.iTarget);
    setText(find(DailyTaskItemLayout::kProgress), std::to_string(shown) + "/" + std::to_string(row.iTarget));
    auto* button = dynamic_cast<eng::ui::Button*>(find(DailyTaskItemLayout::kButton));
    if (!button) return;
    // Tested before the progress, because a received task that has reached its target would
    // otherwise show the claim picture again.
    if (slot->cReceived) {
        button->loadTextures(DailyTaskPictures::kTaskReceived, DailyTaskPictures::kTaskReceived,
                             DailyTaskPictures::kTaskReceived);
        button->setTouchEnabled(false);
        return;
    }
    // The same comparison decides in BtnEvent between claim and jump; the two must change together
    // or the picture would promise the wrong action.
    const char* picture = slot->cProgress >= row.iTarget ? DailyTaskPictures::kTaskClaim : DailyTaskPictures::kTaskGo;
    button->loadTextures(picture, picture, picture);
    // Needed for a reused row whose last task was received and had switched the touch off.
    button->setTouchEnabled(true);
}

// The button grows to 1.1 while pressed, and both ways a press can finish, Canceled and Ended,
// bring it back to 1. Only Ended goes on to act.
void CEveryDayTaskItemLayer::BtnEvent(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (type == eng::ui::TouchEventType::Began) {
        if (button) button->setScale(kPressedScale);
        return;
    }
    if (type == eng::ui::TouchEventType::Canceled) {
        if (button) button->setScale(1.0f);
        return;
    }
    if (type != eng::ui::TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(kClickSound);
    if (button) button->setScale(1.0f);
    CEveryDayUIData* data = CEveryDayUIData::SharedBaseData();
    // Looked up afresh at the tap, so the choice below rests on the present progress and not on
    // what was last drawn.
    const SUIEveryDayTaskInfo* slot = data->getTaskInfo(m_iIndex);
    if (!slot || !slot->pBase) return;
    if (slot->cProgress < slot->pBase->iTarget) {
        sendGoMsg(slot);  // may close the pop-up and this row with it: nothing follows
        return;
    }
    // This is the task's type, while the request carries its id. It is set before the sending so
    // that it is in place when an answer comes.
    data->setCurIndex(slot->pBase->iType);
    sendReveiveMsg(slot->iTaskId);
}

void CEveryDayTaskItemLayer::sendReveiveMsg(int taskId) {
    // The id travels in 16 bits: a wider one would claim another task.
    if (taskId < 0 || taskId > 0xFFFF) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "daily task id %d does not fit the claim: not sent", taskId);
        return;
    }
    // The range test makes this cast lossless: 0 and 65,535 pass, while 65,537 would have become
    // 1.
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_DAILYTASK(static_cast<uint16_t>(taskId)),
                            GameNet::ENetWait::Spinner);
}

void CEveryDayTaskItemLayer::sendGoMsg(const SUIEveryDayTaskInfo* slot) {
    if (!slot || !slot->pBase) return;
    const SEveryDayTaskData& row = *slot->pBase;
    const int required = row.iUnknown;
    // iUnknown serves as the required level. A player exactly at it passes; one below gets the
    // tip, and the pop-up stays open.
    if (Data::g_player.GetPlayerData().wLevel < required) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kLevelTip, required).c_str());
        return;
    }
    // The first extra value picks the screen; the second is used only as the argument of the event
    // page door.
    const int target = row.aiExtra[0];
    const int subTarget = row.aiExtra[1];
    const auto battle = std::find_if(std::begin(kBattleJumps), std::end(kBattleJumps),
                                     [target](const SBattleJump& j) { return j.interfaceId == target; });
    if (battle != std::end(kBattleJumps)) {
        battle->enter();
    } else {
        // The elite screen is refused while the story is no further than big chapter 1. The return
        // leaves the pop-up open, as nothing was entered.
        if (target == Game::UILT_EliteLevel &&
            Data::BigChapterOf(static_cast<int>(Data::g_PassMissionInfo.dwStoryId)) <= 1) {
            Game::CRootScene::ShowSystemTips(Game::GameString(kEliteTip));
            return;
        }
        // The hub opens first, since the two doors below lead to a page that belongs on top of it.
        Game::CRootScene::OpenInterface(static_cast<unsigned>(target));
        if (target == Game::UILT_EventMain) OpenPopup(kEventPageDoor, subTarget);
        if (target == Game::UILT_EventCopy) OpenPopup(kEventCopyGoldDoor);
    }
    // Closing comes last because this row may be freed with the pop-up. The global is tested again
    // in case the jump has already closed it.
    if (g_pEveryDayTaskLayer) g_pEveryDayTaskLayer->RemoveFromParent();
}

}  // namespace Dunmarrow
