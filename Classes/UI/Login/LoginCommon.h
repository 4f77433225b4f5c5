#pragma once
// What the login-road screens share: the click sound, widget switches, the effect table, the
// one-press-one-attempt guard, the input-dialog hand-over and the server texts.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Armature;
class Node;
}
namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

class CEffectAnimationData;
namespace GameNet {
struct _SGameServerInfo;
}

// Index into Data::g_gsServerList of the server the server screen shows and enter connects to;
// it lives for the whole run.
extern int g_iSelectServerIndex;
// Id of the server the server screen shows; the list highlights its row.
extern uint16_t g_wShowServerID;

namespace LoginUi {

constexpr int kClickSound = 2;

// Shown and active, or hidden and out of touch (a null widget is skipped).
void SetWidgetShown(eng::ui::Widget* widget, bool shown);

// The effect table, or null before the tables exist.
CEffectAnimationData* Effects();
// Effect `id` playing movement 0 in a loop, or null.
eng::Armature* CreateLoopingEffect(int id, float x, float y);

// One press, one attempt: a press that starts a connect or a request holds the guard until the
// screen moves on (Release), an answer comes (every reply, error message and network error asks
// the waiting overlay to go, whether it is shown or not), or kAnswerSeconds pass.
class CPressGuard {
public:
    static constexpr double kAnswerSeconds = 15.0;
    // True when no attempt is under way; the caller then starts one (Take).
    bool IsFree();
    void Take();
    void Release() { m_bTaken = false; }

private:
    bool m_bTaken = false;
    double m_fTakenAt = 0;
    unsigned m_uAnswersAtTake = 0;
};

// The input dialog's answer goes to the screen that opened it, and only while that screen has
// not dropped it (on exit or release): a later screen's registration replaces it.
void RegisterInputOwner(const void* owner, std::function<void()> onText);
void DropInputOwner(const void* owner);
bool IsInputOwner(const void* owner);

// The server's name as shown: only the bytes inside its field, up to the valid UTF-8 prefix.
std::string ServerNameText(const GameNet::_SGameServerInfo& server);
// Game string 255 + state; the table's entry 0 when that number lies outside the table.
const char* ServerStateText(int32_t state);

}  // namespace LoginUi
}  // namespace Dunmarrow
