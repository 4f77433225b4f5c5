/*
 * Puts three overlay boxes of the quiz duel on the second overlay node and takes them off again.
 * An open function refuses a second box of its kind, then hands a newly created one to the node,
 * which owns it from there. File-level pointers only record which box is open; they hold no
 * reference. The result board reads the shared duel data while it is built, so the result, points
 * and bonus must be stored before it is opened. Leaving the board leads back to the entry page.
 */
#include "UI/Quiz/QuizBoxes.h"

#include <algorithm>
#include <string>

#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Quiz/PkToTheEndData.h"
#include "UI/Quiz/QuizLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

CPkToTheEndWaitLayer* s_pWait = nullptr;
CPkEndLayer* s_pEnd = nullptr;
CPkToTheEndInfo* s_pInfo = nullptr;

constexpr int kClickSound = 2;
constexpr unsigned kEntryPage = Game::UILT_EventPKToEnd;
const char kCountdownKey[] = "pk_wait";

// The null check lets callers pass the result of create() straight in; without a box nothing is
// added.
void addToSecondNode(eng::Node* box) {
    if (box) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
}

}  // namespace

// ---- the matching box

CPkToTheEndWaitLayer* CPkToTheEndWaitLayer::Instance() { return s_pWait; }

CPkToTheEndWaitLayer::CPkToTheEndWaitLayer() {
    DM_CLAIM_INSTANCE(s_pWait, CPkToTheEndWaitLayer);
    g_pPkToTheEndWaitLayer = this;
}

// The interface pointer is cleared only while it still names this box, so a box registered later
// keeps its entry. The cast matters because the interface is a second base and its address can
// differ from the box's own.
CPkToTheEndWaitLayer::~CPkToTheEndWaitLayer() {
    DM_DROP_INSTANCE(s_pWait, CPkToTheEndWaitLayer);
    if (g_pPkToTheEndWaitLayer == static_cast<IPkToTheEndWaitLayer*>(this)) g_pPkToTheEndWaitLayer = nullptr;
}

bool CPkToTheEndWaitLayer::init() {
    if (!initializeLayerFromJsonFile(PkWaitLayout::kFile, kPriority)) return false;
    m_pNumber = LoginLayouts::Find<eng::ui::LabelAtlas>(m_pLayoutRoot, PkWaitLayout::kImage);
    if (m_pNumber)
        m_pNumber->setProperty(std::to_string(kCountdownStart), PkWaitLayout::kCharMap, PkWaitLayout::kCharWidth,
                               PkWaitLayout::kCharHeight, "0");
    return true;
}

void CPkToTheEndWaitLayer::onEnter() {
    CFilterLayer::onEnter();
    EventSystem::Sound::playMusic(kMusic);
    m_iCountdown = kCountdownStart;
    schedule(kCountdownKey, [this](float dt) { CountDown(dt); }, 1.0f);
}

// The number starts at 10, so the first tick shows 9 and the tenth shows 0. From the eleventh on
// the count is negative and the label stays at 0.
void CPkToTheEndWaitLayer::CountDown(float) {
    // Reaching 0 does not close the box: the match reply does.
    --m_iCountdown;
    if (m_iCountdown >= 0 && m_pNumber) m_pNumber->setStringValue(std::to_string(m_iCountdown));
}

// The interface pointer is cleared before the removal, so replies stop finding this box even if
// something still holds a reference to it. The removal comes last because it may destroy the box.
void CPkToTheEndWaitLayer::removeWaitLayer() {
    unschedule(kCountdownKey);
    if (g_pPkToTheEndWaitLayer == static_cast<IPkToTheEndWaitLayer*>(this)) g_pPkToTheEndWaitLayer = nullptr;
    removeFromParent();
}

void OpenPkToTheEndWaitLayer() {
    if (s_pWait) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the quiz matching box is open already");
        return;
    }
    addToSecondNode(CPkToTheEndWaitLayer::create());
}

// ---- the result board

CPkEndLayer* CPkEndLayer::Instance() { return s_pEnd; }

CPkEndLayer::CPkEndLayer() { DM_CLAIM_INSTANCE(s_pEnd, CPkEndLayer); }

CPkEndLayer::~CPkEndLayer() { DM_DROP_INSTANCE(s_pEnd, CPkEndLayer); }

bool CPkEndLayer::init() {
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    if (!initializeLayerFromJsonFile(PkEndLayout::kFile, kPriority, true)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    const CPkToTheEndData* data = CPkToTheEndData::SharePkToTheEndData();
    const int gender = Data::g_player.GetPlayerData().byGender;
    if (auto* icon = Find<eng::ui::ImageView>(root, PkEndLayout::kIcon))
        icon->loadTexture(PkEndLayout::kIconPicture[gender == 1 ? 1 : 0]);
    const int result = data->m_byResult;
    // Results 1 to 3 pick pictures 0 to 2; any other value falls back to picture 0 instead of
    // reading past the table.
    if (auto* image = Find<eng::ui::ImageView>(root, PkEndLayout::kResultImage))
        image->loadTexture(PkEndLayout::kResultPicture[result >= 1 && result <= 3 ? result - 1 : 0]);
    if (auto* points = Find<eng::ui::Label>(root, PkEndLayout::kPoints)) points->setText(std::to_string(data->m_iPoints));
    if (auto* bonus = Find<eng::ui::Label>(root, PkEndLayout::kBonus)) bonus->setText(std::to_string(data->m_iBonus));
    // Three digit images: the sum is shown capped, and nothing is drawn beyond them.
    const long long sum = static_cast<long long>(data->m_iPoints) + data->m_iBonus;
    // Points 700 and bonus 450 give 1150, shown as 999; a negative sum shows 0. A sum of 45 fills
    // the first two images from the left and hides the third.
    const std::string digits = std::to_string(std::min<long long>(std::max<long long>(sum, 0), kShownMaximum));
    for (size_t d = 0; d < 3; ++d) {
        eng::ui::Widget* image = FindWidget(root, PkEndLayout::kDigit[d]);
        if (!image) continue;
        image->setVisible(d < digits.size());
        if (d < digits.size()) LoadNumberedPicture(image, PkEndLayout::kDigitPicture, digits[d] - '0');
    }
    OnTouchEnded(FindWidget(root, PkEndLayout::kExitBtn), [this] { OnExitBtn(); });
    return true;
}

void CPkEndLayer::onEnter() {
    eng::Layer::onEnter();
    EventSystem::Sound::playEffect(kEnterSound);
}

void CPkEndLayer::OnExitBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    EventSystem::Sound::playMusic(kExitMusic);
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // The count stops at 255, as one more would wrap the byte to 0.
    if (role.byPkCount < UINT8_MAX) ++role.byPkCount;
    // Removal may drop the last other reference while this method is still running; the extra one
    // keeps the board alive until release().
    retain();  // the board goes from its node before the page opens
    removeFromParent();
    Game::CRootScene::OpenInterface(kEntryPage);
    if (g_pEventPkToTheEnd) g_pEventPkToTheEnd->update_AllInfo();
    release();
}

void OpenPkEndLayer() {
    if (s_pEnd) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the quiz result board is open already");
        return;
    }
    addToSecondNode(CPkEndLayer::create());
}

// ---- the rules box

CPkToTheEndInfo::CPkToTheEndInfo() { DM_CLAIM_INSTANCE(s_pInfo, CPkToTheEndInfo); }

CPkToTheEndInfo::~CPkToTheEndInfo() { DM_DROP_INSTANCE(s_pInfo, CPkToTheEndInfo); }

bool CPkToTheEndInfo::init() {
    if (!initializeLayerFromJsonFile(PkInfoLayout::kFile, kPriority)) return false;
    // Removing the box is the handler's last step, since the box may be gone afterwards.
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, PkInfoLayout::kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        removeFromParent();
    });
    return true;
}

void OpenPkToTheEndInfo() {
    if (s_pInfo) return;
    addToSecondNode(CPkToTheEndInfo::create());
}

}  // namespace Dunmarrow
