#pragma once
// Sweeps: the dialog that settles one or up to ten runs of a three-star mission without a battle
// (6,10), and the results that list each run's gold, experience and drops one panel after the
// other. The results divide the reply's totals by the runs requested, which count as at least
// one (a reply that no dialog asked for) and at most ten.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class Button;
class Label;
class ScrollView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SMissionBaseData;

namespace SweepLayout {
inline constexpr const char kDialogFile[] = "json/saodang_tips_layer.json";
inline constexpr const char kMax[] = "labelMax";
inline constexpr const char kCost[] = "label1Num";
inline constexpr const char kTotal[] = "label2Num";
inline constexpr const char kOnce[] = "button1";
inline constexpr const char kTen[] = "button2";
inline constexpr const char kDialogClose[] = "BtnClose";

inline constexpr const char kResultsFile[] = "json/saodang_layer.json";
inline constexpr const char kResultsClose[] = "BtnClose";
inline constexpr const char kRowPicture[] = "json/texture/pic/pic_saodang_001.png";
}  // namespace SweepLayout

class CSaoDangLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -300;
    static constexpr int kMaxRuns = 10;
    static CSaoDangLayer* create() { return eng::createAutoreleased<CSaoDangLayer>(); }
    CSaoDangLayer();
    ~CSaoDangLayer() override;
    bool init() override;
    void onExit() override;

    // 0 (nothing changed) for a mission without a row, else 1.
    int InitMissionID(unsigned int mission);
    void OnBtnOnce();
    void OnBtnTen();
    void OnBtnClose();
    // Sends a sweep of `runs` runs when the stamina allows it.
    void SendSaoDang(int runs);

    int tenRuns() const { return m_iTenRuns; }

private:
    const SMissionBaseData* m_pMission = nullptr;
    int32_t m_iTenRuns = 0;
};
extern CSaoDangLayer* g_pSaoDangLayer;

class CSaoDangEndLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -300;
    static constexpr int kScrollTag = 1001;
    static constexpr int kIconTagBase = 10000;
    static constexpr int kIconsPerRow = 6;
    static constexpr int kIconRows = 2;
    static constexpr float kTallPanel = 465.0f;
    static constexpr float kShortPanel = 330.0f;
    static CSaoDangEndLayer* create() { return eng::createAutoreleased<CSaoDangEndLayer>(); }
    CSaoDangEndLayer();
    ~CSaoDangEndLayer() override;
    bool init() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void InitScrolView();
    void AddItemLayer(int run);
    void InitItemLayer(int run);
    void AddItemIcon(eng::ui::Widget* panel, int run, int index);
    void AddNextItemLayer(int run);
    void SaoDangFinish();
    void CloseBtn();

    int runs() const { return m_iRuns; }
    float panelHeight(int run) const { return run >= 0 && run < m_iRuns ? m_afHeight[run] : 0.0f; }
    float totalLength() const { return m_fTotal; }
    eng::ui::ScrollView* scrollView() const { return m_pScrollView; }
    eng::ui::Button* closeButton() const { return m_pCloseBtn; }
    // The panel of a run (null before it was added).
    eng::ui::Widget* panel(int run) const;

private:
    void effectStep();
    // The gold or experience of one run.
    int perRun(int total) const { return total / m_iRuns; }

    eng::ui::Button* m_pCloseBtn = nullptr;
    eng::ui::ScrollView* m_pScrollView = nullptr;
    float m_fTotal = 0;
    float m_afHeight[10] = {};
    float m_fCurrentY = 0;
    int32_t m_iRuns = 1;
    int32_t m_iExp = 0;
    int32_t m_iGold = 0;
    eng::ui::Widget* m_apPanels[10] = {};
    eng::Armature* m_pFinishEffect = nullptr;
    eng::Armature* m_pLevelUpEffect = nullptr;
};
extern CSaoDangEndLayer* g_pSaoDangEndLayer;

// The sweep dialog for a mission (the mission list and the elite box open it).
void OpenSaoDangLayer(unsigned int mission);
// The sweep reply's results (the registered factory).
void OpenSaoDangEndLayer();

}  // namespace Dunmarrow
