#pragma once
// The activity stage list and the stage box, two modal pop-ups on the second overlay node, each
// existing at most once. The tries left are kept signed and clamped at 0: a used count above the
// daily tries (a lowered table value, a server count) must not wrap into a large count that
// opens the stages.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/BattleReplySeams.h"

namespace eng::ui {
class Button;
class ImageView;
class Label;
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct ActivityItem;

class CChallengeLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr float kDragDistance = 35.0f;

    static CChallengeLayer* create() { return eng::createAutoreleased<CChallengeLayer>(); }
    CChallengeLayer();
    ~CChallengeLayer() override;
    bool init() override;

    void initializeActivity(unsigned short id);
    void initialize_ChallengeInfo();
    void initializeChallengeTimes();
    void setLevelTouchEnabled(bool enabled) override;
    int getSurplusRestartTimes() const;

    // The stage row button's touch (tag 100 + stage index).
    void OnStageTouch(eng::ui::Widget* button, int type);
    void OnReset();
    void OnBack();

    unsigned short activityId() const { return m_wActivityId; }
    int triesLeft() const { return m_iTriesLeft; }
    eng::ui::Button* resetButton() const { return m_pResetBtn; }
    eng::ui::ListView* stageList() const { return m_pList; }
    eng::ui::Label* triesLabel() const { return m_pTries; }

private:
    const ActivityItem* activityRow() const;

    eng::ui::Widget* m_pBackBtn = nullptr;
    eng::ui::Button* m_pResetBtn = nullptr;
    eng::ui::ListView* m_pList = nullptr;
    eng::ui::ImageView* m_pPicture = nullptr;
    eng::ui::Label* m_pTries = nullptr;
    uint16_t m_wActivityId = 0;
    int32_t m_iTriesLeft = 0;
    uint8_t m_bDragged = 0;
};
extern CChallengeLayer* g_pChallengeLayer;

class CChallengeInnerLayer : public CFilterLayer, public IChallengeInnerLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kBlinkDrops = 5;  // the blinkers come on above this many drops

    static CChallengeInnerLayer* create() { return eng::createAutoreleased<CChallengeInnerLayer>(); }
    CChallengeInnerLayer();
    ~CChallengeInnerLayer() override;
    bool init() override;

    void SetChallengeInnerInfo(const ActivityItem* row, int index, unsigned short id);
    void OnBegin();
    void OnReturn();
    // The activity enter reply.
    void closeLayer() override;

    int stageIndex() const { return m_iIndex; }
    int activityId() const { return m_iActivityId; }
    eng::ui::Widget* blinker(int i) const { return i == 0 ? m_pBlink1 : i == 1 ? m_pBlink2 : nullptr; }
    eng::ui::ListView* dropList() const { return m_pDropList; }

private:
    const ActivityItem* m_pRow = nullptr;
    int32_t m_iIndex = 0;
    int32_t m_iActivityId = 0;
    eng::ui::ListView* m_pDropList = nullptr;
    eng::ui::ImageView* m_pPicture = nullptr;
    eng::ui::ImageView* m_pNumberImage = nullptr;
    eng::ui::ImageView* m_pStagePicture = nullptr;
    eng::ui::Widget* m_pBlink1 = nullptr;
    eng::ui::Widget* m_pBlink2 = nullptr;
};

// Opens the stage list of an activity; while it is already shown nothing changes.
void CreateChallengeLayer(unsigned short id);
void OpenChallengeInnerLayer(const ActivityItem* row, int index, unsigned short id);
CChallengeInnerLayer* ChallengeInnerLayer();

}  // namespace Dunmarrow
