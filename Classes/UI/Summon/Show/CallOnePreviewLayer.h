#pragma once
// The hero card preview: one large card (picture, name, stars, base values, the body
// animation spinning in, then a flash). Three modes: the summon show's (a tap continues the
// show), the list mode of the award and reward pop-ups (a tap shows the next hero of the
// queue) and the battle mode of the win screen (the last tap also empties its list). A new
// preview is made for every use, so its modes always start as the summon show's.
#include <list>
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/AwardFunctions.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class ImageView;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

struct SHeroBaseData;

class CCallOnePreviewLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -2020;
    static constexpr int kBackEffect = 33;
    static constexpr int kFlashEffect = 54;
    static constexpr int kFlashTag = 1501;
    static constexpr int kFlashZ = 100;
    static constexpr int kBodySound = 18;
    static constexpr float kSpinSeconds = 0.5f;
    static constexpr float kReadyDelay = 0.5f;
    static constexpr float kUnitsOneDigitX = 215;
    static constexpr float kUnitsTwoDigitsX = 225;
    static constexpr const char* kDigitFormat = "json/texture/pic/sz/pic_shuzi10_%03d.png";
    static constexpr int kDigitStyle = 14;  // addNumImage's style of the same pictures
    static constexpr float kDigitStep = kUnitsTwoDigitsX - kUnitsOneDigitX;
    static constexpr int kHundredsTag = 1;  // under the tens digit: the digits before it

    static CCallOnePreviewLayer* ShareCallShowInstance();
    static CCallOnePreviewLayer* create() { return eng::createAutoreleased<CCallOnePreviewLayer>(); }
    CCallOnePreviewLayer();
    ~CCallOnePreviewLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void updateCallHeroInfo(const SHeroBaseData* row, bool owned);
    void SetOnlyShowHeroData(const std::vector<GameNet::SShowRaiseHero>& list);
    void ShowHeroByBattle(const std::vector<GameNet::SShowRaiseHero>& list);

    bool IsTouchReady() const { return m_bTouchReady; }
    bool IsSummonMode() const { return m_bSummonMode; }
    bool IsBattleMode() const { return m_bBattleMode; }
    size_t QueueSize() const { return m_queue.size(); }
    eng::Armature* GetBody() const { return m_pBody; }

private:
    void FlashStep();
    void clearShow();
    // Shows the queue's front hero, dropping entries without a row; false when none is left.
    bool showQueueFront();

    std::list<GameNet::SShowRaiseHero> m_queue;
    bool m_bSummonMode = true;
    bool m_bBattleMode = false;
    bool m_bTouchReady = false;
    eng::Armature* m_pBody = nullptr;   // child of the body holder
    eng::Armature* m_pFlash = nullptr;  // child of the layout root
};
extern CCallOnePreviewLayer* _pCallOnePreviewLayerInstance;

}  // namespace Dunmarrow
