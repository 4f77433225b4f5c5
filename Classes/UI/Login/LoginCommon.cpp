/*
 * Holds helpers the login screens share. The press guard compares a count of overlay removals and
 * a clock with the values stored by Take(). The input part keeps one owner at a time: registering
 * replaces the owner and the platform callback together, and dropping clears both only for the
 * current owner.
 */
#include "UI/Login/LoginCommon.h"

#include <cstring>

#include "Config/GameString.h"
#include "Core/CharSet.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Engine/ShellClock.h"
#include "Platform/PlatformBridge.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

int g_iSelectServerIndex = 0;
uint16_t g_wShowServerID = 0;

namespace LoginUi {

namespace {
constexpr int64_t kFirstStateString = 255;
constexpr int kLoop = 1;

const void* s_inputOwner = nullptr;
}  // namespace

void SetWidgetShown(eng::ui::Widget* widget, bool shown) {
    if (!widget) return;
    widget->setVisible(shown);
    widget->setEnabled(shown);
}

CEffectAnimationData* Effects() { return GGameDataMgr ? &GGameDataMgr->m_EffectAnimationData : nullptr; }

eng::Armature* CreateLoopingEffect(int id, float x, float y) {
    CEffectAnimationData* effects = Effects();
    return effects ? effects->createAndPlayAnimationByID(id, eng::Vec2(x, y), kLoop, 1.0f, 0) : nullptr;
}

// Example: taken at 100.0 s with count 7, a press at 110 s is refused while the count is still 7,
// but passes at count 8 or from 115 s on. Passing clears the hold, so the caller must call Take()
// again.
bool CPressGuard::IsFree() {
    if (!m_bTaken) return true;
    const bool answered = NetDelayRemovals() != m_uAnswersAtTake;
    if (answered || Engine::wallClockSeconds() - m_fTakenAt >= kAnswerSeconds) m_bTaken = false;
    return !m_bTaken;
}

void CPressGuard::Take() {
    m_bTaken = true;
    m_fTakenAt = Engine::wallClockSeconds();
    m_uAnswersAtTake = NetDelayRemovals();
}

void RegisterInputOwner(const void* owner, std::function<void()> onText) {
    s_inputOwner = owner;
    Platform::setInputInfoCallback([owner, onText = std::move(onText)] {
        if (s_inputOwner == owner) onText();
    });
}

void DropInputOwner(const void* owner) {
    // A screen that leaves after another has registered must not remove the newer callback.
    if (s_inputOwner != owner) return;
    s_inputOwner = nullptr;
    Platform::setInputInfoCallback(nullptr);
}

bool IsInputOwner(const void* owner) { return owner && s_inputOwner == owner && Platform::hasInputInfoCallback(); }

std::string ServerNameText(const GameNet::_SGameServerInfo& server) {
    const size_t field = sizeof server.szName;
    // The field may be filled to its last byte without a terminator, so the length is bounded.
    const size_t length = strnlen(server.szName, field);
    int32_t valid = 0, bad = 0;
    if (length == 0) return std::string();
    if (!IsLegalUtf8String(server.szName, valid, bad, field)) valid = bad;
    return std::string(server.szName, static_cast<size_t>(valid));
}

const char* ServerStateText(int32_t state) {
    // The sum is made in 64 bits so a large state cannot overflow. State 2 gives 257, while -256
    // gives -1 and falls back to entry 0.
    const int64_t number = kFirstStateString + static_cast<int64_t>(state);
    if (number < 0 || number > static_cast<int64_t>(Game::GameStringCount())) return Game::GameString(0);
    return Game::GameString(static_cast<unsigned>(number));
}

}  // namespace LoginUi
}  // namespace Dunmarrow
