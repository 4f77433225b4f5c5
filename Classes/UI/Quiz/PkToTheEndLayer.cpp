/*
 * Runs the quiz duel on screen, against a robot scored here or a real opponent whose turns the
 * server settles. onEnter resets the state and counts down, then setLayerInfo starts each turn and
 * its clock. In a robot duel a press or time-out goes through AnswerGiven to ScoreRobotAnswer,
 * which scores it and starts the next turn. In a real duel AnswerGiven sends the player's answer
 * and receiveFromServer moves the duel on. m_sInfo.byTurn, m_iNumber and m_bTicking decide what
 * each handler may do, so set the first two before calling setLayerInfo.
 */
#include "UI/Quiz/PkToTheEndLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/QuizRobotData.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Quiz/QuizLayouts.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/sprite.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CPkToTheEndLayer* g_pPkToTheEndScreen = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr int kFigureZ = 3;
constexpr int kEffectZ = 10;
// A limit in bytes; ShowQuestion cuts the text at a whole character within it.
constexpr size_t kQuestionShown = 255;
const eng::Vec2 kMyFigureAt(182, 850);
const eng::Vec2 kOtherFigureAt(586, 850);
const eng::Vec2 kDigitAt(400, 800);
// Half the design width minus 10, the design height divided by 1.33.
const eng::Vec2 kEffectAt(374, 962.4f);
const eng::Color3B kLit(255, 255, 255);
const eng::Color3B kDim(66, 66, 66);
// The robot's difficulty tier at question numbers 1..10.
constexpr int kRobotTier[10] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2};

// The keys name the scheduled steps. StopEverything unschedules all three, so a new step needs its
// key added there.
const char kTickKey[] = "pk_tick";
const char kCountdownKey[] = "pk_countdown";
const char kScoreKey[] = "pk_score";

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

std::string number(int value) { return std::to_string(value); }

std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Null without the data manager; callers then go on without figures or effects.
CEffectAnimationData* effects() { return GGameDataMgr ? &GGameDataMgr->m_EffectAnimationData : nullptr; }

}  // namespace

// Question numbers start at 1, so 0 means that no duel screen exists.
int CurrentPkQuestionNumber() { return g_pPkToTheEndScreen ? g_pPkToTheEndScreen->GetQuestionNumber() : 0; }

CPkToTheEndLayer::CPkToTheEndLayer() {
    DM_CLAIM_INSTANCE(g_pPkToTheEndScreen, CPkToTheEndLayer);
    g_pPkToTheEndLayer = this;
}

// Stops the steps and removes the nodes while the layer's members still exist. The interface
// pointer is cleared only if it still names this screen, so a newer screen that has replaced it
// stays registered.
CPkToTheEndLayer::~CPkToTheEndLayer() {
    StopEverything();
    DM_DROP_INSTANCE(g_pPkToTheEndScreen, CPkToTheEndLayer);
    if (g_pPkToTheEndLayer == static_cast<IPkToTheEndLayer*>(this)) g_pPkToTheEndLayer = nullptr;
}

bool CPkToTheEndLayer::init() {
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    if (!initializeLayerFromJsonFile(PkDuelLayout::kFile, true)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    for (int b = 0; b < 4; ++b) {
        m_pAnswerBtn[b] = FindWidget(root, PkDuelLayout::kAnswerBtn[b]);
        m_pAnswerLabel[b] = Find<eng::ui::Label>(m_pAnswerBtn[b], PkDuelLayout::kAnswerLabel);
        // The layout tags the buttons 0 to 3: the tag says which answer a press gives.
        const int tag = m_pAnswerBtn[b] ? m_pAnswerBtn[b]->getTag() : -1;
        // The tag is captured by value because the variable ends with this pass of the loop. A
        // missing button has tag -1, which OnAnswerButton turns away.
        OnTouchEnded(m_pAnswerBtn[b], [this, tag] { OnAnswerButton(tag); });
    }
    m_pGrabBtn = FindWidget(root, PkDuelLayout::kGrabBtn);
    m_pChangeBtn = FindWidget(root, PkDuelLayout::kChangeBtn);
    m_pImageOther = FindWidget(root, PkDuelLayout::kImageOther);
    m_pRoundNum = FindWidget(root, PkDuelLayout::kRoundNum);
    m_pLabelDc = Find<eng::ui::Label>(root, PkDuelLayout::kLabelDc);
    m_pMyRightNum = Find<eng::ui::Label>(root, PkDuelLayout::kMyRightNum);
    m_pOtherRightNum = Find<eng::ui::Label>(root, PkDuelLayout::kOtherRightNum);
    m_pResponderNum = Find<eng::ui::Label>(root, PkDuelLayout::kResponderNum);
    m_pChangeNum = Find<eng::ui::Label>(root, PkDuelLayout::kChangeNum);
    m_pTitle = Find<eng::ui::Label>(root, PkDuelLayout::kTitle);
    m_pTime = Find<eng::ui::Label>(root, PkDuelLayout::kTime);
    m_pBar = Find<eng::ui::LoadingBar>(root, PkDuelLayout::kBar);
    OnTouchEnded(m_pGrabBtn, [this] { OnGrab(); });
    OnTouchEnded(m_pChangeBtn, [this] { OnChange(); });
    return true;
}

// ResetDuel must come first: the calls after it read the turn and number it sets. It takes the
// opponent and match kind from CPkToTheEndData, so these must be filled in before the screen is
// entered.
void CPkToTheEndLayer::onEnter() {
    eng::Layer::onEnter();
    ResetDuel();
    AddFigures();
    ShowStaticView();
    CountdownStep(3);
}

void CPkToTheEndLayer::onExit() {
    StopEverything();
    CGameBaseLayer::onExit();
}

// Called from both onExit and the destructor, so each step must also work when there is nothing
// left to stop.
void CPkToTheEndLayer::StopEverything() {
    // Every pending step goes first, so nothing runs against the widgets removed below.
    unschedule(kTickKey);
    unschedule(kCountdownKey);
    unschedule(kScoreKey);
    m_bTicking = false;
    m_bAnswerPending = false;
    m_bDuelRunning = false;
    if (m_pLayoutRoot) {
        // The figures are found by tag, and the loop goes on until no node with that tag is left.
        // Their pointers are nulled below because they would otherwise refer to removed nodes.
        for (int tag : {kMyFigureTag, kOtherFigureTag, kDigitTag, kAnswerEffectTag}) {
            while (eng::Node* node = m_pLayoutRoot->getChildByTag(tag)) node->removeFromParent();
        }
    }
    m_pMyFigure = nullptr;
    m_pOtherFigure = nullptr;
    // The effect files go last, once no node in the layout is playing them.
    if (CEffectAnimationData* table = effects()) {
        for (int id : {kMaleFigure, kFemaleFigure, kRightEffect, kWrongEffect}) table->removeArmatureFile(id);
    }
}

void CPkToTheEndLayer::ResetDuel() {
    const CPkToTheEndData* data = CPkToTheEndData::SharePkToTheEndData();
    m_iMyRight = 0;
    m_iOtherRight = 0;
    m_iGrabs = kStartGrabs;
    m_iChanges = kStartChanges;
    m_iNumber = 1;
    m_iAnswered = 0;
    // The duel keeps its own copy of the starting side and match kind, so a later change to the
    // shared data does not alter a duel under way.
    m_byFirst = data->m_sOtherInfo.byFirst;
    m_byMatchKind = data->m_byMatchKind;
    m_sInfo = GameNet::SSCPKBattleInfo();
    m_sInfo.byTurn = m_byFirst == 1 ? 1 : 0;
    m_sInfo.byNumber = 1;
    m_fTime = kAnswerSeconds;
    m_dElapsed = 0;
    m_bRobotAnswers = false;
    m_bGrabSent = false;
    m_bResultSent = false;
    m_bDuelRunning = true;
    // FinishRobotDuel switches touch off at the end of a duel, so a new one has to switch it on
    // again.
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(true);
}

void CPkToTheEndLayer::AddFigures() {
    CEffectAnimationData* table = effects();
    if (!table || !m_pLayoutRoot) return;
    const int myGender = Data::g_player.GetPlayerData().byGender;
    const int otherGender = CPkToTheEndData::SharePkToTheEndData()->m_sOtherInfo.bySex;
    m_pMyFigure = table->createAndPlayAnimationByID(myGender != 0 ? kMaleFigure : kFemaleFigure, kMyFigureAt, 1, 1.0f, 0);
    if (m_pMyFigure) {
        m_pMyFigure->setScale(-0.7f, 0.7f);  // mirrored: the two face each other
        m_pMyFigure->setTag(kMyFigureTag);
        m_pLayoutRoot->addChild(m_pMyFigure, kFigureZ);
    }
    m_pOtherFigure =
        table->createAndPlayAnimationByID(otherGender != 0 ? kMaleFigure : kFemaleFigure, kOtherFigureAt, 1, 0.7f, 0);
    if (m_pOtherFigure) {
        m_pOtherFigure->setTag(kOtherFigureTag);
        m_pLayoutRoot->addChild(m_pOtherFigure, kFigureZ);
    }
}

// The first question can be read during the countdown, but all buttons are off until setLayerInfo
// starts the turn.
void CPkToTheEndLayer::ShowStaticView() {
    LoadNumberedPicture(m_pRoundNum, PkDuelLayout::kRoundPicture, 0);
    ShowTimeLabels("20.00");
    if (m_pImageOther) m_pImageOther->setVisible(false);
    ShowCounts();
    SetAnswerButtons(false);
    SetButtonState(m_pGrabBtn, false);
    SetButtonState(m_pChangeBtn, false);
    ShowQuestion();
}

// Each step shows one digit and schedules the next a second later: 3, 2, 1, and at 0 the first
// turn starts. The picture shrinks to nothing in the same second, and RemoveDigit takes it out
// before the next one appears.
void CPkToTheEndLayer::CountdownStep(int digit) {
    RemoveDigit();
    if (digit < 1) {
        setLayerInfo();
        return;
    }
    char path[96];
    std::snprintf(path, sizeof path, PkDuelLayout::kCountdownPicture, digit);
    if (eng::Sprite* picture = eng::Sprite::create(path)) {
        picture->setPosition(kDigitAt);
        picture->setScale(2.0f);
        picture->setTag(kDigitTag);
        picture->runAction(eng::ScaleTo::create(1.0f, 0.0f));
        if (m_pLayoutRoot) m_pLayoutRoot->addChild(picture, kFigureZ);
    }
    scheduleOnce(kCountdownKey, [this, digit](float) { CountdownStep(digit - 1); }, 1.0f);
}

void CPkToTheEndLayer::RemoveDigit() {
    if (!m_pLayoutRoot) return;
    while (eng::Node* node = m_pLayoutRoot->getChildByTag(kDigitTag)) node->removeFromParent();
}

// Starts a turn with a full clock, for the side and question number already stored. ShowQuestion
// shuffles the answers again here, so the first question's buttons can change places after the
// countdown.
void CPkToTheEndLayer::setLayerInfo() {
    m_fTime = kAnswerSeconds;
    m_dElapsed = 0;
    ShowTurnView(IsPlayerTurn());
    ShowCounts();
    LoadNumberedPicture(m_pRoundNum, PkDuelLayout::kRoundPicture, m_iNumber);
    ShowTimeLabels("20.00");
    ShowQuestion();
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "quiz question %d: the %s answers", m_iNumber,
                   IsPlayerTurn() ? "player" : "opponent");
    m_bTicking = true;
    schedule(kTickKey, [this](float dt) { Tick(dt); }, kTickSeconds);
}

// In a robot duel this also draws the robot's answer for the turn. OnGrab passes true, so a grab
// draws none.
void CPkToTheEndLayer::ShowTurnView(bool playerTurn) {
    if (m_pImageOther) m_pImageOther->setVisible(!playerTurn);
    if (m_pMyFigure) m_pMyFigure->setColor(playerTurn ? kLit : kDim);
    if (m_pOtherFigure) m_pOtherFigure->setColor(playerTurn ? kDim : kLit);
    SetAnswerButtons(playerTurn);
    // A grab asked of the server stays untouchable until the server answers it.
    SetButtonState(m_pGrabBtn, !playerTurn && !m_bGrabSent);
    // The two count checks at the end must stay after these calls, which would otherwise switch a
    // used-up button on again.
    SetButtonState(m_pChangeBtn, playerTurn);
    if (!playerTurn && IsRobotMode()) DrawRobotAnswer();
    // A button whose count is used up stays off for the rest of the duel.
    if (m_iGrabs <= 0) SetButtonState(m_pGrabBtn, false);
    if (m_iChanges <= 0) SetButtonState(m_pChangeBtn, false);
}

void CPkToTheEndLayer::ShowCounts() {
    setText(m_pResponderNum, number(m_iGrabs));
    setText(m_pChangeNum, number(m_iChanges));
    if (m_iGrabs <= 0) SetButtonState(m_pGrabBtn, false);
    if (m_iChanges <= 0) SetButtonState(m_pChangeBtn, false);
    setText(m_pMyRightNum, number(m_iMyRight));
    setText(m_pOtherRightNum, number(m_iOtherRight));
}

void CPkToTheEndLayer::ShowQuestion() {
    CPkToTheEndData* data = CPkToTheEndData::SharePkToTheEndData();
    // Clamps the number before it becomes an index: 0 gives slot 0 and 11 gives slot 9.
    const int slot = std::min(std::max(m_iNumber, 1), IPkToTheEndData::kQuestions) - 1;
    // Each side answers its own set. A grab does not call ShowQuestion, so the opponent's question
    // stays on screen for the player to answer.
    const SPkQuestionBlock& block = (IsPlayerTurn() ? data->m_sMyQuestion : data->m_sOtherQuestion).sBlock[slot];
    const char* text = block.sText.getContent();
    const size_t length = std::strlen(text);
    setText(m_pTitle, std::string(text, Utf8CutLength(text, length, kQuestionShown)));
    // Answer 1 (the right one) goes on button r and answer r + 1 on button 0.
    const int r = static_cast<int>(Random::Next() % 4);
    int order[4] = {0, 1, 2, 3};
    // With r = 2 the order becomes 2, 1, 0, 3: button 2 shows the right answer and button 0 the
    // third one. m_iRightIndex then keeps 2 for AnswerGiven to compare with.
    std::swap(order[0], order[r]);
    for (int b = 0; b < 4; ++b) setText(m_pAnswerLabel[b], FieldText(block.szAnswer[order[b]], SPkQuestionBlock::kAnswerSize));
    m_iRightIndex = r;
}

void CPkToTheEndLayer::DrawRobotAnswer() {
    // Cleared first and set again only at the end, so a missing row cannot leave the last turn's
    // draw in force.
    m_bRobotAnswers = false;
    const SPkRobootData* row = nullptr;
    if (g_iPkRobootNum > 0 && GGameDataMgr) {
        const int id = 1 + static_cast<int>(Random::Next() % g_iPkRobootNum);
        row = GGameDataMgr->m_PkRobootData.GetPkRobootDataByID(id);
    }
    if (!row) {
        // Without robot rows the robot answers wrong when its time runs out.
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no quiz robot row: the robot answers at the time-out");
        return;
    }
    // Question 4 reads index 3 of the table and so uses tier 1; the clamp keeps the index within 0
    // to 9.
    const SPkRobootData::SProfile& tier = row->aProfile[kRobotTier[std::min(std::max(m_iNumber, 1), 10) - 1]];
    const int low = tier.iMinTime;
    // A maximum below the minimum is raised to it, which keeps the divisor in the next line at 1
    // or more.
    const int high = std::max(tier.iMaxTime, low);
    // Both ends can be drawn: with 3 and 7 the remainder of 5 runs from 0 to 4, giving 3 to 7
    // whole seconds.
    m_fRobotTime = static_cast<float>(low + static_cast<int>(Random::Next() % (static_cast<long>(high) - low + 1)));
    m_bRobotRight = tier.iRightPercent > 1 + static_cast<int>(Random::Next() % 100);
    m_bRobotAnswers = true;
}

// Draws the time left, takes off the step just passed and then checks whether the turn has ended.
void CPkToTheEndLayer::Tick(float dt) {
    if (!m_bTicking) return;
    // The four textures change at 15, 10 and 5 seconds. At 12 seconds the bar uses texture 1 and
    // stands at 60 percent, as each second is worth 5 percent.
    const int bar = m_fTime >= 15 ? 0 : m_fTime >= 10 ? 1 : m_fTime >= 5 ? 2 : 3;
    if (m_pBar) {
        m_pBar->loadTexture(PkDuelLayout::kBarTexture[bar]);
        m_pBar->setPercent(std::max(0.0f, m_fTime * 5));
    }
    ShowTimeLabels(seconds(std::max(0.0f, m_fTime)));
    m_fTime -= dt;
    m_dElapsed += dt;
    // After a grab it is the player's turn, so the robot's drawn answer is no longer given. A
    // drawn time that the clock does not reach ends in the time-out below.
    if (IsRobotMode() && !IsPlayerTurn() && m_bRobotAnswers && m_dElapsed > m_fRobotTime && m_fTime > 0) {
        // The robot's wrong answer is the next button round the four.
        m_iRobotButton = m_bRobotRight ? m_iRightIndex : (m_iRightIndex + 1) % 4;
        AnswerGiven(m_iRobotButton);
        return;
    }
    if (m_fTime <= 0) {
        StopTick();
        SetAnswerButtons(false);
        ShowTimeLabels("00.00");
        // The player's own time out is a wrong answer; so is the robot's when its drawn time
        // was not reached. A real opponent's time-out is the server's to settle.
        if (IsPlayerTurn() || IsRobotMode()) AnswerGiven(-1);
    }
}

// The flag does more than stop the clock: OnAnswerButton, OnChange and a grab in a robot duel all
// require it, so they do nothing once a turn has its answer.
void CPkToTheEndLayer::StopTick() {
    m_bTicking = false;
    unschedule(kTickKey);
}

void CPkToTheEndLayer::OnAnswerButton(int button) {
    if (!m_bTicking || !IsPlayerTurn() || button < 0 || button > 3) return;
    AnswerGiven(button);
}

// Ends the turn for either side, so m_bMyAnswerRight holds the robot's result on the robot's turn.
// A time-out passes -1, which never equals a right index of 0 to 3 and so counts as wrong.
void CPkToTheEndLayer::AnswerGiven(int button) {
    StopTick();
    SetAnswerButtons(false);
    m_bMyAnswerRight = button == m_iRightIndex;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "quiz question %d answered %s by the %s", m_iNumber,
                   m_bMyAnswerRight ? "right" : "wrong", IsPlayerTurn() ? "player" : "opponent");
    float play = 0;
    PlayAnswerEffect(m_bMyAnswerRight, play);
    if (!IsRobotMode()) {
        // Nothing is scored here in a real duel: the counts and the next turn come with the
        // server's push.
        if (IsPlayerTurn()) GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PK_ANSWER(m_bMyAnswerRight));
        return;
    }
    m_bAnswerPending = true;
    // Scoring waits until the effect has played, since it starts the next turn at once. With no
    // effect the delay is 0.
    scheduleOnce(kScoreKey, [this](float) { ScoreRobotAnswer(); }, play);
}

void CPkToTheEndLayer::PlayAnswerEffect(bool right, float& playSeconds) {
    playSeconds = 0;
    // Removes an effect still playing, so that two never overlap.
    RemoveAnswerEffect();
    EventSystem::Sound::playEffect(right ? kRightSound : kWrongSound);
    CEffectAnimationData* table = effects();
    eng::Armature* effect =
        table ? table->createAndPlayAnimationByID(right ? kRightEffect : kWrongEffect, kEffectAt, 0, 1.0f, 0) : nullptr;
    // A missing effect counts as a play time of 0, so the duel never waits for it.
    if (!effect || !m_pLayoutRoot) return;
    playSeconds = effect->getAnimation()->getMovementDuration(0);
    effect->setTag(kAnswerEffectTag);
    m_pLayoutRoot->addChild(effect, kEffectZ);
    // The effect removes itself when its play time is over, which also covers real duels, where no
    // scoring step removes it.
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(playSeconds), eng::RemoveSelf::create()));
}

void CPkToTheEndLayer::RemoveAnswerEffect() {
    if (!m_pLayoutRoot) return;
    while (eng::Node* node = m_pLayoutRoot->getChildByTag(kAnswerEffectTag)) node->removeFromParent();
}

// Scores one robot-duel answer and picks the next turn. Each question takes two answers: the
// player's, then the robot's or the player's grab of it. If the player is right on question 4,
// then grabs the robot's question and gets it wrong, the count goes up 1 and down 1, and question
// 5 starts with the player.
void CPkToTheEndLayer::ScoreRobotAnswer() {
    if (!m_bAnswerPending) return;
    m_bAnswerPending = false;
    RemoveAnswerEffect();
    const bool playerTurn = IsPlayerTurn();
    // The first answer only passes the turn on; the question number stays the same.
    if (m_iAnswered == 0) {
        if (m_bMyAnswerRight) ++(playerTurn ? m_iMyRight : m_iOtherRight);
        m_iAnswered = 1;
        m_sInfo.byTurn = playerTurn ? 0 : 1;
        setLayerInfo();
        return;
    }
    // The second answer: the player's turn here means the player grabbed the robot's question.
    if (playerTurn)
        m_iMyRight += m_bMyAnswerRight ? 1 : -1;
    else if (m_bMyAnswerRight)
        ++m_iOtherRight;
    // Tested before the number goes up, so question 10 is the last and m_iNumber does not reach 11
    // here.
    if (m_iNumber >= IPkToTheEndData::kQuestions) {
        FinishRobotDuel();
        return;
    }
    m_iAnswered = 0;
    ++m_iNumber;
    m_sInfo.byNumber = static_cast<uint8_t>(m_iNumber);
    m_sInfo.byTurn = 1;
    setLayerInfo();
}

// Settles the duel from the two counts and reports it. m_bResultSent limits the report to one per
// duel, until ResetDuel clears it.
void CPkToTheEndLayer::FinishRobotDuel() {
    ShowCounts();
    m_bDuelRunning = false;
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(false);
    if (m_bResultSent) return;
    m_bResultSent = true;
    // Compares the counts before they are clamped, so -1 against 0 is a loss although both would
    // be sent as 0.
    const uint8_t result = m_iMyRight > m_iOtherRight ? CPkToTheEndData::kWin
                           : m_iMyRight == m_iOtherRight ? CPkToTheEndData::kDraw
                                                        : CPkToTheEndData::kLoss;
    CPkToTheEndData::SharePkToTheEndData()->m_byResult = result;
    // A count below 0 (wrong grabbed answers) travels as 0, never wrapped to 255.
    const uint8_t rights = static_cast<uint8_t>(std::min(std::max(m_iMyRight, 0), 255));
    GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PK_ANSWER_Robot(result, rights));
}

// Takes over the opponent's question. In a real duel this only sends the request: the turn and the
// number of grabs change when the server agrees.
void CPkToTheEndLayer::OnGrab() {
    if (!m_bDuelRunning || IsPlayerTurn() || m_iGrabs <= 0) return;
    EventSystem::Sound::playEffect(kClickSound);
    if (!IsRobotMode()) {
        if (m_bGrabSent) return;
        // One press, one request: the button stays off until the next push.
        m_bGrabSent = GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PK_ANSWER_Take());
        SetButtonState(m_pGrabBtn, false);
        return;
    }
    if (!m_bTicking) return;  // the robot has answered already
    // The clock is not reset, so a grab with 12 seconds left gives the player those 12 seconds.
    m_sInfo.byTurn = 1;
    --m_iGrabs;
    ShowTurnView(true);
    ShowCounts();
}

// Swaps the player's question for a random one while the clock keeps running. The slot must be
// refilled before its key is read, because that key is what the server is sent. In a real duel
// this method does not redraw the question.
void CPkToTheEndLayer::OnChange() {
    if (!m_bDuelRunning || !m_bTicking || !IsPlayerTurn() || m_iChanges <= 0) return;
    EventSystem::Sound::playEffect(kClickSound);
    --m_iChanges;
    CPkToTheEndData* data = CPkToTheEndData::SharePkToTheEndData();
    const int slot = m_iNumber - 1;
    data->creatQuestionData(slot, CPkToTheEndData::kMine);
    ShowCounts();
    if (IsRobotMode()) {
        ShowQuestion();
        return;
    }
    const GameNet::SPkQuestionInfo& key = data->m_sMyQuestion.sKey[slot];
    GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PK_ANSWER_Question(key.wType, key.wRow));
}

// The pointer must lead to the 9 bytes that Read takes; null is ignored.
void CPkToTheEndLayer::receiveFromServer(const uint8_t* answer) {
    if (!answer) return;
    GameNet::SSCPKBattleInfo info;
    info.Read(answer);
    receiveFromServer(&info);
}

// Applies one server push to a real duel. The turn, number and counts are taken from the push, and
// the action then decides what changes on screen. Of the three actions only kAnswer starts a new
// turn with a full clock.
void CPkToTheEndLayer::receiveFromServer(const GameNet::SSCPKBattleInfo* info) {
    if (!info) return;
    if (!m_bDuelRunning || !isRunning() || IsRobotMode()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "quiz push without a real duel on screen: ignored");
        return;
    }
    if (info->byNumber == 0 || info->byAction < 1 || info->byAction > 3 || info->byTurn > 1) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz push dropped: action %d turn %d number %d", info->byAction,
                        info->byTurn, info->byNumber);
        return;
    }
    // The server's word ends a countdown still running, so no second answer start follows it.
    if (isScheduled(kCountdownKey)) {
        unschedule(kCountdownKey);
        RemoveDigit();
    }
    // Both values are saved before they are overwritten: the kAnswer case needs to know who was
    // answering, and the kGrab case whether the player had asked.
    const bool playerTurnBefore = IsPlayerTurn();
    const bool grabWasSent = m_bGrabSent;
    m_sInfo = *info;
    m_bGrabSent = false;
    m_iNumber = info->byNumber;
    // After ten questions a push with number 11 ends the duel here, before the counts and the
    // action are looked at.
    if (m_iNumber > IPkToTheEndData::kQuestions) {
        // The duel is over and the result message follows: no time-out may answer any more.
        StopTick();
        m_bDuelRunning = false;
        return;
    }
    // The server counts by who started, not by who is the player. First 4 and second 3 mean 4 for
    // a player who started, and 3 for one who did not.
    m_iMyRight = m_byFirst == 1 ? info->cFirstRight : info->cSecondRight;
    m_iOtherRight = m_byFirst == 1 ? info->cSecondRight : info->cFirstRight;
    switch (info->byAction) {
        case GameNet::SSCPKBattleInfo::kGrab:
            if (info->GrabResult() != 1) {
                // Refused: the button held since the request may be pressed again.
                if (grabWasSent && !IsPlayerTurn()) SetButtonState(m_pGrabBtn, m_bTicking && m_iGrabs > 0);
                break;
            }
            // With a granted grab, the turn in the push tells who got the question. If it is the
            // player, one grab is used up and the answer buttons come on; otherwise the opponent
            // took it and the player's buttons all go off.
            if (IsPlayerTurn()) {
                --m_iGrabs;
                ShowTurnView(true);
            } else {
                SetAnswerButtons(false);
                SetButtonState(m_pGrabBtn, false);
                SetButtonState(m_pChangeBtn, false);
            }
            break;
        case GameNet::SSCPKBattleInfo::kChange: {
            const GameNet::SPkQuestionInfo key = info->ChangedKey();
            // Replaces the text in the opponent's set at the pushed number. The question drawn
            // next still depends on whose turn it is.
            CPkToTheEndData::SharePkToTheEndData()->otherChangeQuestion(&key, m_iNumber);
            ShowQuestion();
            break;
        }
        case GameNet::SSCPKBattleInfo::kAnswer: {
            // The player's own answer already played its effect in AnswerGiven, so only the
            // opponent's is played here.
            if (!playerTurnBefore) {
                float play = 0;
                PlayAnswerEffect(info->RightFlag() == 1, play);
            }
            // Ends the old turn's clock before setLayerInfo schedules a new one.
            StopTick();
            setLayerInfo();
            break;
        }
        default:
            break;
    }
    // Runs after each action so that the counts show, and it switches off a button whose last use
    // has just gone.
    ShowCounts();
}

void CPkToTheEndLayer::SetAnswerButtons(bool touchable) {
    for (eng::ui::Widget* button : m_pAnswerBtn) SetButtonState(button, touchable);
}

// Touch and colour change together, so a dimmed button is one that cannot be pressed. A missing
// button is ignored.
void CPkToTheEndLayer::SetButtonState(eng::ui::Widget* button, bool touchable) {
    if (!button) return;
    button->setTouchEnabled(touchable);
    button->setColor(touchable ? kLit : kDim);
}

void CPkToTheEndLayer::ShowTimeLabels(const std::string& text) {
    setText(m_pLabelDc, text);
    setText(m_pTime, text);
}

}  // namespace Dunmarrow
