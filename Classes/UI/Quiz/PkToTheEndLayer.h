#pragma once
// The quiz duel screen (interface 18): ten question numbers, at each the first mover answers its
// own question and then the other side its own, 20 s an answer, three grabs and three changes a
// side. Against a real opponent the server drives every step through (6,17) pushes; against the
// robot the screen runs the duel itself and reports only the result. The screen is kept by the
// interface layer, so its pointer outlives a duel: pushes act only while the screen is shown
// with a duel running, and leaving it stops every pending step.
#include <cstdint>
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Quiz/PkToTheEndData.h"

namespace eng {
class Armature;
class Sprite;
namespace ui {
class Label;
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {

class CPkToTheEndLayer : public CGameBaseLayer, public IPkToTheEndLayer {
public:
    static constexpr float kAnswerSeconds = 20.0f;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kStartGrabs = 3;
    static constexpr int kStartChanges = 3;
    static constexpr int kMyFigureTag = 1100;
    static constexpr int kOtherFigureTag = 1101;
    static constexpr int kDigitTag = 1102;
    static constexpr int kAnswerEffectTag = 1103;
    static constexpr int kRightEffect = 7;
    static constexpr int kWrongEffect = 8;
    static constexpr int kMaleFigure = 42;
    static constexpr int kFemaleFigure = 44;
    static constexpr int kRightSound = 3;
    static constexpr int kWrongSound = 4;

    static CPkToTheEndLayer* create() { return eng::createAutoreleased<CPkToTheEndLayer>(); }
    CPkToTheEndLayer();
    ~CPkToTheEndLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The 9 bytes of a (6,17) push.
    void receiveFromServer(const uint8_t* answer) override;
    void receiveFromServer(const GameNet::SSCPKBattleInfo* info);

    // The buttons' actions.
    void OnAnswerButton(int button);
    void OnGrab();
    void OnChange();

    // What tests and the data read.
    int GetQuestionNumber() const { return m_iNumber; }
    bool IsPlayerTurn() const { return m_sInfo.byTurn == 1; }
    bool IsDuelRunning() const { return m_bDuelRunning; }
    bool IsAnswering() const { return m_bTicking; }
    int GetRightIndex() const { return m_iRightIndex; }
    int GetMyRight() const { return m_iMyRight; }
    int GetOtherRight() const { return m_iOtherRight; }
    int GetGrabsLeft() const { return m_iGrabs; }
    int GetChangesLeft() const { return m_iChanges; }
    float GetTimeLeft() const { return m_fTime; }
    float GetRobotTime() const { return m_fRobotTime; }
    bool GetRobotRight() const { return m_bRobotRight; }
    int GetRobotButton() const { return m_iRobotButton; }

private:
    void ResetDuel();
    void AddFigures();
    void ShowStaticView();
    void CountdownStep(int digit);
    void RemoveDigit();
    // Start of an answer.
    void setLayerInfo();
    void ShowTurnView(bool playerTurn);
    void ShowCounts();
    void ShowQuestion();
    void DrawRobotAnswer();
    void Tick(float dt);
    void StopTick();
    // An answer given (a press, the robot's, or the time running out): `button` -1 is no answer.
    void AnswerGiven(int button);
    void PlayAnswerEffect(bool right, float& playSeconds);
    void RemoveAnswerEffect();
    // Robot mode, after the answer effect: scoring and the next answer or the end.
    void ScoreRobotAnswer();
    void FinishRobotDuel();
    void SetAnswerButtons(bool touchable);
    void SetButtonState(eng::ui::Widget* button, bool touchable);
    void ShowTimeLabels(const std::string& text);
    void StopEverything();
    bool IsRobotMode() const { return m_byMatchKind == CPkToTheEndData::kRobot; }

    eng::ui::Widget* m_pAnswerBtn[4] = {};
    eng::ui::Label* m_pAnswerLabel[4] = {};
    eng::ui::Widget* m_pGrabBtn = nullptr;
    eng::ui::Widget* m_pChangeBtn = nullptr;
    eng::ui::Widget* m_pImageOther = nullptr;
    eng::ui::Widget* m_pRoundNum = nullptr;
    eng::ui::Label* m_pLabelDc = nullptr;
    eng::ui::Label* m_pMyRightNum = nullptr;
    eng::ui::Label* m_pOtherRightNum = nullptr;
    eng::ui::Label* m_pResponderNum = nullptr;
    eng::ui::Label* m_pChangeNum = nullptr;
    eng::ui::Label* m_pTitle = nullptr;
    eng::ui::Label* m_pTime = nullptr;
    eng::ui::LoadingBar* m_pBar = nullptr;
    eng::Armature* m_pMyFigure = nullptr;     // owned by the layout while it is there
    eng::Armature* m_pOtherFigure = nullptr;

    int m_iRightIndex = 0;
    float m_fTime = kAnswerSeconds;
    double m_dElapsed = 0;  // of this answer, summed from the ticks' deltas
    int m_iMyRight = 0;
    int m_iOtherRight = 0;
    int m_iGrabs = kStartGrabs;
    int m_iChanges = kStartChanges;
    int m_iNumber = 1;
    int m_iAnswered = 0;  // robot mode: answers given at this question number
    uint8_t m_byFirst = 0;
    uint8_t m_byMatchKind = 0;
    float m_fRobotTime = 0;
    bool m_bRobotRight = false;
    int m_iRobotButton = -1;       // the robot's last answer
    bool m_bRobotAnswers = false;  // a robot row was drawn for this turn
    bool m_bMyAnswerRight = false;
    GameNet::SSCPKBattleInfo m_sInfo;
    bool m_bDuelRunning = false;
    bool m_bTicking = false;
    bool m_bAnswerPending = false;  // robot mode: waiting for the answer effect
    bool m_bGrabSent = false;       // real mode: a grab request awaits the next push
    bool m_bResultSent = false;
};

extern CPkToTheEndLayer* g_pPkToTheEndScreen;

// The duel screen's current question number, 0 without a screen.
int CurrentPkQuestionNumber();

}  // namespace Dunmarrow
