#pragma once
// The newbie-guide mask: one retained layer on the first overlay node that shows the current
// guide row (a hint panel over a dark shade, or only the shared pointing finger), takes every
// touch at -2048 before any screen, lets through only what the step allows and reports step ids.
// The battle front and the battle screen are above this library: they install the two calls
// the guide makes into them (SetGuideBattleHooks).
#include <cstdint>
#include <functional>

#include "Data/doc/GuideData.h"
#include "Engine/GameLayer.h"

namespace eng::ui {
class Button;
class ImageView;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

// The mask's layout and the widgets it looks up (paths from the layout root, as LoginLayouts).
namespace GuideLayout {
inline constexpr const char kFile[] = "json/noviceguide.json";
inline constexpr const char kHintPanel[] = "1";
inline constexpr const char kHintLabel[] = "1/1";
inline constexpr const char kShade[] = "2";
inline constexpr const char kSkipBtn[] = "3";
}  // namespace GuideLayout

// Step ids with a behaviour of their own.
namespace GuideIds {
constexpr uint16_t kBattleStart = 1001;   // lets every touch through; waits 3 s into 1002
constexpr uint16_t kBattleWait = 1002;
constexpr uint16_t kBlockedA = 1003;      // 1003 and 1005 swallow every touch for 0.8 s
constexpr uint16_t kBattleFight2 = 1004;
constexpr uint16_t kBlockedB = 1005;
constexpr uint16_t kBattleTalkEnd = 1007;
constexpr uint16_t kEliteFirst = 1600;    // 1600 to 1604 are never reported
constexpr uint16_t kEliteLast = 1604;
constexpr uint16_t kSkipped = 1605;
}  // namespace GuideIds

// The battle front's states the guide sets.
enum EGuideFrontState { kGuideFrontFighting = 1, kGuideFrontWaiting = 2 };

struct SGuideBattleHooks {
    std::function<void(int state)> setFrontState;        // Front::g_WarFront.SetState
    std::function<void(float seconds)> setNoviceGuideTime;  // the open battle screen's countdown
};
void SetGuideBattleHooks(SGuideBattleHooks hooks);
const SGuideBattleHooks& GuideBattleHooks();

class CGrayBackground : public CGameBaseLayer {
public:
    static constexpr int kTouchPriority = -2048;
    static constexpr float kFingerHalfWidth = 60.0f;
    static constexpr float kFingerHalfHeight = 30.0f;
    static constexpr float kBlockSeconds = 0.8f;
    static constexpr float kBattleWaitSeconds = 3.0f;
    static constexpr float kSkipAfterSeconds = 5.0f;

    static CGrayBackground* create() { return eng::createAutoreleased<CGrayBackground>(); }
    CGrayBackground();
    ~CGrayBackground() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void SetGuideInfo(const SFreshmanGuide& row);
    void AddArrowGuideStep();
    void SetBackImageVisable(bool visible);
    void JudegeNextBattleFunc();
    void WaittingFuncCallBack(float dt);
    void onBtnSkip();

    bool IsBlocked() const { return m_bBlocked; }
    bool IsWaiting() const { return m_bWaiting; }
    float SkipTime() const { return m_fSkipTime; }
    void ResetSkipTime();
    const SFreshmanGuide* CurrentRow() const { return m_bHasRow ? &m_Row : nullptr; }

private:
    bool inFingerRect(eng::Touch* touch) const;
    bool skipHit(eng::Touch* touch) const;
    void showSkip(bool shown);
    // The step of an advance row moves on to id + 1: shown at once on the same screen (unless
    // `deferred` and the next row waits for its screen), the mask removed otherwise.
    void advanceRow(bool fromTouch);

    SFreshmanGuide m_Row;
    bool m_bHasRow = false;
    bool m_bBlocked = false;
    bool m_bWaiting = false;
    bool m_bPassThrough = false;
    bool m_bDialogueTouch = false;  // the claimed touch began on a dialogue step
    float m_fSkipTime = 0;
    eng::ui::ImageView* m_pHintPanel = nullptr;
    eng::ui::Label* m_pHintLabel = nullptr;
    eng::ui::ImageView* m_pShade = nullptr;
    eng::ui::Button* m_pSkipBtn = nullptr;
};

extern CGrayBackground* g_pGrayBackground;
extern uint8_t g_bInTheSameLayer;
extern uint8_t g_bOnlyGuideArrow;

void g_AddGrayLayer();
void g_RemoveGrayLayer();
int OpenDifferentLayerNoviceGuide();
bool IsNoviceGuideOpen();
void sendNoviceGuideMsg(uint16_t guideId);

// The hint text as shown: four spaces, then the row's text with a leading "x" replaced by the
// role name (its valid UTF-8 prefix inside the 24-byte field).
std::string GuideHintText(const char* text, const char* roleName, size_t roleNameField);

// The pending where-to-obtain jump; the pop-ups that start one set it, the guide mask and the
// returning screens clear it (RestSkipData), which also drops the callback's target.
struct SkipLayerInfoData {
    uint8_t byActive = 0;
    int32_t iInterfaceId = 0;  // the screen to return to
    int32_t iSecondId = 0;     // the hero id of the pop-up that started the jump
    eng::Ref* pTarget = nullptr;  // retained while the jump is pending
    std::function<void()> callback;

    // Keeps the callback with its target (retained), releasing the target before unless it
    // is the same object.
    void SetCallBackFunc(eng::Ref* target, std::function<void()> fn);
    // Clears the flag and the ids, releases the callback, and closes both source pop-ups when
    // they are open.
    void RestSkipData();
};
extern SkipLayerInfoData g_sSkipInfoData;
void SetSkipData(int32_t interfaceId, int32_t secondId, eng::Ref* target, std::function<void()> callback);
// g_sSkipInfoData.RestSkipData().
void RestSkipData();
// The source pop-ups' library installs what closes them (null: nothing to close).
void SetSourcePopupsCloser(std::function<void()> closer);

// Installs the mask as the guide opener of the shared guide functions and registers its
// per-login release (start-up, before the first frame).
void RegisterGuideMask();

}  // namespace Dunmarrow
