#pragma once
// Tab 3 of the training screen: the selected hero's breakthrough into its next form. The page
// sends (4,7) for the hero and remembers that hero's unique id; only the reply to that request
// acts (a late or repeated reply changes nothing), and it looks the hero, the row and the
// souls up again by id. Kept by the training screen for its life; g_pTuPoLayer while it exists.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/HeroItemSeams.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class ImageView;
class Label;
class LoadingBar;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SHeroBreakData;
class Breakthrough2Layer;
namespace Data {
class CHero;
}

class CTuPoLayer : public CGameBaseLayer, public ITuPoLayer {
public:
    static constexpr int kClickSound = 2;
    static constexpr int kBreakSound = 11;
    static constexpr int kBreakEffect = 18;
    static constexpr int kBreakEffectTag = 1502;
    static constexpr float kPanelDelay = 0.8f;
    static constexpr int kSourceCaller = 10;
    static constexpr int kReplyGuideGroup = 26;
    static constexpr unsigned kCannotText = 71, kFewSoulsText = 72, kGoldText = 87;

    static CTuPoLayer* create() { return eng::createAutoreleased<CTuPoLayer>(); }
    CTuPoLayer();
    ~CTuPoLayer() override;
    bool init() override;
    void onExit() override;

    void SetHeroTuPoInfo();
    void SetCurDebrisNum();
    void ReceiveBreakInfo(uint64_t newUniqueId) override;
    void TuPoBtn();
    void CollectBtn();
    void ShowFirstStageAnimation();
    void ScheduleShowAnotherLayer(float dt);

    // ---- State, for the tests.
    bool IsRequestPending() const { return m_bPending; }
    uint64_t PendingHeroId() const { return m_qwPendingHero; }
    float OldBattleValue() const { return m_fOldBattleValue; }
    Breakthrough2Layer* ResultPanel() const { return m_pBreak2Layer; }
    eng::ui::Widget* TuPoButton() const { return m_pTuPoBtn; }
    eng::ui::Widget* CollectButton() const { return m_pCollectBtn; }

private:
    Data::CHero* selectedHero() const;
    bool canBreak(const Data::CHero* hero) const;
    void showSouls(const Data::CHero* hero);
    bool testConnection();

    const SHeroBreakData* m_pBreakRow = nullptr;  // the selected hero's row, a table row
    bool m_bPending = false;
    uint64_t m_qwPendingHero = 0;
    uint64_t m_qwBrokenHero = 0;  // the new form the panel shows
    float m_fOldBattleValue = 0.f;
    Breakthrough2Layer* m_pBreak2Layer = nullptr;  // retained

    eng::ui::Widget* m_pTuPoBtn = nullptr;
    eng::ui::Widget* m_pCollectBtn = nullptr;
    eng::ui::LoadingBar* m_pSoulBar = nullptr;
    eng::ui::Label* m_pSoulLabel = nullptr;
    eng::ui::Label* m_pGoldLabel = nullptr;
    eng::ui::ImageView* m_apStar[5] = {};
    eng::ui::Widget* m_apValue[4] = {};
    eng::ui::ImageView* m_pTitleStrip = nullptr;
    eng::ui::Label* m_pName = nullptr;
};

CTuPoLayer* GetTuPoLayer();

}  // namespace Dunmarrow
