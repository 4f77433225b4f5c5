/*
 * Connects pop-up names to the functions that open the result screens, so a caller needs only a
 * name and an argument in a std::any. The factories for the end screens ignore the argument; the
 * other three unpack it first and open nothing when its type is wrong.
 */
#include "UI/Stage/results/StageResults.h"

#include "Core/Logger.h"
#include "System/BattleScreen.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/BattleLvRewardLayer.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Stage/results/SweepLayer.h"

namespace Dunmarrow {

namespace {

template <class T>
const T* argumentOf(const std::any& argument, const char* popup) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a mission id stored as unsigned is not an int, so it is logged and no dialog
    // opens.
    const T* value = std::any_cast<T>(&argument);
    if (!value) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Popup{%s} was given the wrong argument", popup);
    return value;
}

}  // namespace

void RegisterStageResults() {
    RegisterPopupFactory(Battle::kBattleWinPopup, [](const std::any&) { AddWinLayer(); });
    RegisterPopupFactory(Battle::kBattleFailPopup, [](const std::any&) { AddFaileLayer(); });
    RegisterPopupFactory(kSaoDangEndPopup, [](const std::any&) { OpenSaoDangEndLayer(); });
    RegisterPopupFactory(kBattleReminderPopup, [](const std::any& argument) {
        if (const auto* args = argumentOf<BattleReminderArgs>(argument, kBattleReminderPopup))
            OpenBattleReminder(std::get<0>(*args), std::get<1>(*args), std::get<2>(*args));
    });
    RegisterPopupFactory(kSaoDangPopup, [](const std::any& argument) {
        if (const int* mission = argumentOf<int>(argument, kSaoDangPopup)) OpenSaoDangLayer(static_cast<unsigned>(*mission));
    });
    RegisterPopupFactory(kBattleLvRewardPopup, [](const std::any& argument) {
        if (const int* kind = argumentOf<int>(argument, kBattleLvRewardPopup)) OpenBattleLvRewardLayer(*kind);
    });
}

}  // namespace Dunmarrow
