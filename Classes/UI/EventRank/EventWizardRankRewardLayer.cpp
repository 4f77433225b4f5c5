/*
 * Lists the wizard race's rewards by band of ranks, taken from the award table in the game data.
 * init loads the layout, keeps a copy of its first row as the model and reads the row count;
 * onEnter then starts an update that adds one row per frame and stops itself after the last. Each
 * row is laid out from left to right, the position of a number depending on the width of the one
 * before it. Closing removes the layer from its parent.
 */
#include "UI/EventRank/EventWizardRankRewardLayer.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/WizardRaceData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/EventRank/EventRankLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kDigitZ = 2;
const eng::Vec2 kFirstNumberAt(80, 166);
constexpr float kNumberY = 166;
const eng::Vec2 kSuffixAfterLastRow(190, 184);
const eng::Vec2 kLastRowPictureAt(230, 184);
const eng::Vec2 kSuffixAfterOneRank(140, 184);
constexpr float kRewardX0 = 115;
constexpr float kRewardStep = 121;
constexpr float kRewardY = 99;
const eng::Vec2 kRewardLabelAt(0, -70);
constexpr float kRewardFontSize = 20;
const eng::Color3B kRewardLabelColour(139, 0, 2);

// The award row's fields: first rank, last rank, then five entries of (kind, count, id).
constexpr int kFirstRank = 0;
constexpr int kLastRank = 1;
// Index 2 is not read here. Entry k starts at 3 + 3k, so the fifth one (k = 4) takes indices 15 to
// 17 of aiValue.
constexpr int kFirstEntry = 3;

// Counts by dividing by ten: 250 goes to 25 and then 2, giving 3, and 0 gives 1. The value is
// widened first so that the lowest int can be negated; a minus sign is not counted.
int digitsOf(int n) {
    int digits = 1;
    for (long long v = n < 0 ? -static_cast<long long>(n) : n; v >= 10; v /= 10) ++digits;
    return digits;
}

// Adds the number to the row and returns it so the caller can place the next part after it. Null
// means no picture was made, and callers then fall back on the intended position.
eng::ui::ImageView* bandNumber(int n, const eng::Vec2& at, eng::ui::Widget* row) {
    eng::ui::ImageView* number =
        addNumImage(n, CEventWizardRankRewardLayer::kDigitWidth, CEventWizardRankRewardLayer::kDigitStyle);
    if (!number) return nullptr;
    number->setScale(CEventWizardRankRewardLayer::kDigitScale);
    number->setPosition(at);
    row->addChild(number, kDigitZ);
    return number;
}

// Null while there is no data manager; init then counts 0 rows and update_ItemInfo leaves the row
// alone.
const CWizardRankBaseData* awardTable() { return GGameDataMgr ? &GGameDataMgr->m_WizardRankBaseData : nullptr; }

}  // namespace

CEventWizardRankRewardLayer* CEventWizardRankRewardLayer::create() {
    return eng::createAutoreleased<CEventWizardRankRewardLayer>();
}

CEventWizardRankRewardLayer::CEventWizardRankRewardLayer() {
    logCreateNow("CEventWizardRankRewardLayer", this, __FUNCTION__, __LINE__);
}

CEventWizardRankRewardLayer::~CEventWizardRankRewardLayer() {
    logDestroyNow("CEventWizardRankRewardLayer", this, __FUNCTION__, __LINE__);
}

bool CEventWizardRankRewardLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(EventRankRewardLayout::kFile, true)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, EventRankRewardLayout::kCloseBtn), [this] { OnClose(); });
    m_pListView = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, EventRankRewardLayout::kList);
    initializa_RankInfo();
    const CWizardRankBaseData* table = awardTable();
    // Read once and kept: update_ItemInfo recognises the table's last row by this count, so it
    // must match the table while rows are being built.
    m_iRowCount = table ? table->getWizardRankBaseNum() : 0;
    return true;
}

void CEventWizardRankRewardLayer::initializa_RankInfo() {
    m_iBuiltRows = 0;
    if (!m_pListView) return;
    // The model is cloned before the list is emptied, and only if none is set, so a later call
    // cannot take a filled row as its model.
    if (!m_pListView->getItemModel() && m_pListView->getItem(0)) m_pListView->setItemModel(m_pListView->getItem(0)->clone());
    m_pListView->removeAllItems();
}

void CEventWizardRankRewardLayer::onEnter() {
    CGameBaseLayer::onEnter();
    m_bUpdating = true;
    scheduleUpdate();
}

void CEventWizardRankRewardLayer::onExit() {
    unscheduleUpdate();
    m_bUpdating = false;
    CGameBaseLayer::onExit();
}

// Each call builds at most one row and falls through to the finishing part once all are built.
// With an empty table that happens in the first frame, and the list is just refreshed.
void CEventWizardRankRewardLayer::update(float) {
    if (m_iBuiltRows < m_iRowCount && m_pListView && m_pListView->getItemModel()) {
        m_pListView->insertDefaultItem(m_iBuiltRows);
        update_ItemInfo(m_pListView->getItem(m_iBuiltRows), m_iBuiltRows);
        ++m_iBuiltRows;
    } else if (m_iBuiltRows < m_iRowCount) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the rank rewards have no row model: no rows");
        // Marks all rows as built so that the update stops instead of logging this every frame.
        m_iBuiltRows = m_iRowCount;
    }
    if (m_iBuiltRows < m_iRowCount) return;
    unscheduleUpdate();
    m_bUpdating = false;
    if (m_pListView) {
        m_pListView->refreshView();
        if (m_pListView->getItem(0)) m_pListView->jumpToItem(0);
    }
}

float CEventWizardRankRewardLayer::getNumWidth(int n, int digitWidth, float scale) {
    // The final 20 is a fixed gap after the digits and is not scaled. For 10 at width 38 and scale
    // 0.65 this gives 38 * 2 * 0.65 + 20 = 69.4.
    return static_cast<float>(digitWidth) * static_cast<float>(digitsOf(n)) * scale + 20.0f;
}

void CEventWizardRankRewardLayer::update_ItemInfo(eng::ui::Widget* row, int i) {
    const CWizardRankBaseData* table = awardTable();
    // The index is checked against the table before the lookup, and without an award the row keeps
    // the layout's look.
    const SWizardRankData* award = table && i >= 0 && i < table->getWizardRankBaseNum() ? table->getWizardRankBase(i) : nullptr;
    if (!row || !award) return;
    const int first = award->aiValue[kFirstRank];
    const int last = award->aiValue[kLastRank];
    eng::ui::Widget* dash = LoginLayouts::FindWidget(row, EventRankRewardLayout::kRowDash);
    eng::ui::Widget* suffix = LoginLayouts::FindWidget(row, EventRankRewardLayout::kRowSuffix);
    eng::ui::ImageView* firstNumber = bandNumber(first, kFirstNumberAt, row);
    // The order of the cases matters: the table's last row is "first and above" whatever its last rank.
    if (i == m_iRowCount - 1) {
        if (dash) dash->setVisible(false);
        if (suffix) suffix->setPosition(kSuffixAfterLastRow);
        eng::ui::ImageView* more = eng::ui::ImageView::create(EventRankRewardLayout::kLastRowPicture);
        more->setPosition(kLastRowPictureAt);
        row->addChild(more, kDigitZ);
    } else if (first == last) {
        if (dash) dash->setVisible(false);
        if (suffix) suffix->setPosition(kSuffixAfterOneRank);
    } else if (dash) {
        const float firstX = firstNumber ? firstNumber->getPositionX() : kFirstNumberAt.x;
        // For ranks 4 to 10 the first number is at x 80, the dash at 80 + 44.7 = 124.7, the last
        // number at 144.7 and the suffix at 144.7 + 69.4 + 10 = 224.1.
        dash->setPositionX(firstX + getNumWidth(first, kDigitWidth, kDigitScale));
        eng::ui::ImageView* lastNumber = bandNumber(last, eng::Vec2(dash->getPositionX() + 20, kNumberY), row);
        const float lastX = lastNumber ? lastNumber->getPositionX() : dash->getPositionX() + 20;
        if (suffix) suffix->setPositionX(lastX + getNumWidth(last, kDigitWidth, kDigitScale) + 10);
    }
    for (int k = 0; k < kRewards; ++k) {
        const int* entry = &award->aiValue[kFirstEntry + 3 * k];
        // The table stores the count before the id, while ShowItemPic takes the id before the
        // count; swapping them would still compile, as both are int.
        const int kind = entry[0], count = entry[1], id = entry[2];
        if (kind == kDropNone) continue;
        eng::ui::ImageView* image = eng::ui::ImageView::create();
        // The place follows the entry's index, not the number of rewards shown: x is 115, 236,
        // 357, 478 or 599, and a skipped entry leaves its place empty.
        image->setPosition(eng::Vec2(kRewardX0 + kRewardStep * static_cast<float>(k), kRewardY));
        row->addChild(image, kDigitZ);
        eng::ui::Label* label = eng::ui::Label::create();
        label->setFontSize(kRewardFontSize);
        label->setColor(kRewardLabelColour);
        label->setPosition(kRewardLabelAt);
        // As a child of the image the label moves with it, and kRewardLabelAt is an offset from
        // the image, not a place in the row.
        image->addChild(label);
        ShowItemPic(image, label, kind, id, count);
    }
}

void CEventWizardRankRewardLayer::OnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    // Nothing may use the layer after this, since its parent may have held the last reference.
    removeFromParent();
}

void OpenEventWizardRankRewardLayer() {
    CEventWizardRankRewardLayer* layer = CEventWizardRankRewardLayer::create();
    if (layer && Game::g_RootScene) Game::g_RootScene->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
