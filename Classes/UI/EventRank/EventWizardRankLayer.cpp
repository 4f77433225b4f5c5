/*
 * Shows one of three rankings, with the player's own value and rank above a list that grows row by
 * row. init loads the layout and finds the list, initializeLayer picks the type, writes the top
 * values and empties the list, and onEnter starts the update that copies the model row and fills
 * it from CRankListData. The type must be set before rows are built, because the row titles and
 * the wizard-only labels depend on it. A global pointer names the layer from its constructor until
 * it is closed or destroyed.
 */
#include "UI/EventRank/EventWizardRankLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/EventRank/EventRankLayouts.h"
#include "UI/Home/MainBottomLayer2.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
const eng::Vec2 kPlaceAt(70, 45);
const eng::Vec2 kPlaceAtFromTen(50, 45);

CEventWizardRankLayer* s_pRankLayer = nullptr;

// A missing widget or one that is not a label is skipped: dynamic_cast gives null for both, so
// callers can pass a lookup's result unchecked.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// The pattern must take exactly one long long. The longest result here, "lv:" with a 20-character
// number, needs 24 bytes with its terminator and fits the buffer.
std::string format(const char* pattern, long long value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The result indexes kTypePictures and kRowTitleString, which hold three entries, so an unknown
// type such as 5 must become 1 before it is stored.
int validType(int type) {
    if (type >= WIZARD_RANK_WIZARD && type <= WIZARD_RANK_CRAZY_ADVENTURE) return type;
    LOG_TRACE_INFO("CEventWizardRankLayer", __LINE__, "rank list type %d is not known: shown as type 1", type);
    return WIZARD_RANK_KILL_BOSS;
}

}  // namespace

CEventWizardRankLayer* CEventWizardRankLayer::create() { return eng::createAutoreleased<CEventWizardRankLayer>(); }

CEventWizardRankLayer::CEventWizardRankLayer() {
    DM_CLAIM_INSTANCE(s_pRankLayer, CEventWizardRankLayer);
    g_EventWizardRankLayer = this;
}

CEventWizardRankLayer::~CEventWizardRankLayer() {
    DM_DROP_INSTANCE(s_pRankLayer, CEventWizardRankLayer);
    // Clears the global only if it still names this layer: OnClose may have cleared it already and
    // a newer list may have taken it, which must stay reachable.
    if (g_EventWizardRankLayer == static_cast<IEventWizardRankLayer*>(this)) g_EventWizardRankLayer = nullptr;
}

bool CEventWizardRankLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(EventRankLayout::kFile, true)) return false;
    m_pListView = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, EventRankLayout::kList);
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, EventRankLayout::kCloseBtn), [this] { OnClose(); });
    return true;
}

// Call it after init, which finds the widgets used here, and before the update has finished: it
// resets the rows but does not schedule the update again.
void CEventWizardRankLayer::initializeLayer(int type) {
    m_iType = validType(type);
    initialize_TopInfo();
    initializa_RankInfo();
}

void CEventWizardRankLayer::initialize_TopInfo() {
    using LoginLayouts::FindWidget;
    if (auto* picture = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, EventRankLayout::kTypePicture))
        picture->loadTexture(EventRankLayout::kTypePictures[m_iType]);
    long long value = 0;
    switch (m_iType) {
        case WIZARD_RANK_WIZARD: value = Data::g_player.GetPlayerData().dwWizardScore; break;
        case WIZARD_RANK_KILL_BOSS: value = CKillBossData::ShareData()->getSelfDamage(); break;
        // validType leaves only the crazy adventure for this case; without its data the value
        // shown is 0.
        default: {
            const CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
            value = adventure ? adventure->getRunState().wStar : 0;
            break;
        }
    }
    setText(FindWidget(m_pLayoutRoot, EventRankLayout::kValue), format("%lld", value));
    setText(FindWidget(m_pLayoutRoot, EventRankLayout::kOwnRank), format("%lld", CRankListData::ShareData()->getSelfRank()));
}

void CEventWizardRankLayer::initializa_RankInfo() {
    m_iBuiltRows = 0;
    m_iFilledRows = 0;
    if (!m_pListView) return;
    // The model is taken once: a second call must not clone a filled row.
    if (!m_pListView->getItemModel() && m_pListView->getItem(0)) m_pListView->setItemModel(m_pListView->getItem(0)->clone());
    // The clone has to come first, since this also removes the layout's sample row from which the
    // model is made.
    m_pListView->removeAllItems();
}

// onExit keeps the counters, so a layer that leaves the scene and enters again goes on from
// m_iBuiltRows instead of starting over.
void CEventWizardRankLayer::onEnter() {
    CGameBaseLayer::onEnter();
    m_bUpdating = true;
    scheduleUpdate();
}

void CEventWizardRankLayer::onExit() {
    unscheduleUpdate();
    m_bUpdating = false;
    CGameBaseLayer::onExit();
}

// Read again on every frame, so the build follows a count that changes meanwhile. A negative count
// gives 0 and one above kMaxRecords gives kMaxRecords.
int CEventWizardRankLayer::getItemNum() const {
    return std::clamp(CRankListData::ShareData()->getRankDataItemNum(), 0, CRankListData::kMaxRecords);
}

void CEventWizardRankLayer::update(float) {
    // Adds at most one row per call. The new row goes in at index m_iBuiltRows, so the counter may
    // only rise after the row has been fetched and filled.
    if (m_iBuiltRows < getItemNum() && m_pListView && m_pListView->getItemModel()) {
        m_pListView->insertDefaultItem(m_iBuiltRows);
        update_ItemInfo(m_pListView->getItem(m_iBuiltRows), m_iBuiltRows);
        ++m_iBuiltRows;
    } else if (m_iBuiltRows < getItemNum()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the rank list has no row model: no rows");
        // Counting the rows as built ends the update below; otherwise the message would be logged
        // again each frame.
        m_iBuiltRows = getItemNum();
    }
    if (m_iBuiltRows < getItemNum()) return;
    // An empty ranking gets here in the first frame, because a count of 0 enters neither branch
    // above.
    unscheduleUpdate();
    m_bUpdating = false;
    if (m_pListView) {
        m_pListView->refreshView();
        if (m_pListView->getItem(0)) m_pListView->jumpToItem(0);
    }
}

// Draws the place number and title, then stores the row's widgets in the members that update_play
// writes to, so the lookups must come before that call.
void CEventWizardRankLayer::update_ItemInfo(eng::ui::Widget* row, int i) {
    if (!row) return;
    using LoginLayouts::FindWidget;
    if (eng::ui::ImageView* place = addNumImage(i + 1, kPlaceDigitSpacing, kPlaceDigitStyle)) {
        // Row 8 shows place 9 at x 70; row 9 shows place 10 at x 50, further left because the
        // number has two digits.
        place->setPosition(i + 1 < 10 ? kPlaceAt : kPlaceAtFromTen);
        row->addChild(place, kPlaceZ);
    }
    m_pRowHead = FindWidget(row, EventRankLayout::kRowHead);
    m_pRowLevel = FindWidget(row, EventRankLayout::kRowLevel);
    m_pRowName = FindWidget(row, EventRankLayout::kRowName);
    m_pRowValue = FindWidget(row, EventRankLayout::kRowValue);
    m_pRowCaption = FindWidget(row, EventRankLayout::kRowWizardCaption);
    m_pRowTime = FindWidget(row, EventRankLayout::kRowWizardTime);
    setText(FindWidget(row, EventRankLayout::kRowTitle), Game::GameString(EventRankLayout::kRowTitleString[m_iType]));
    update_play(m_iFilledRows);
}

void CEventWizardRankLayer::update_play(int i) {
    const GameNet::SRankBaseInfo* entry = CRankListData::ShareData()->getRankData(i);
    // Counted before the null check, so a missing record leaves its row with the layout's texts
    // and the next row still reads the next record.
    ++m_iFilledRows;
    if (!entry) return;
    if (auto* head = dynamic_cast<eng::ui::Button*>(m_pRowHead)) {
        char picture[64];
        // The file number is cSex + 5 padded to four digits: a cSex of 1 gives m_a_0006.png.
        std::snprintf(picture, sizeof picture, EventRankLayout::kHeadFormat, entry->cSex + 5);
        head->loadTextures(picture, picture, picture);
    }
    setText(m_pRowLevel, format("lv:%lld", entry->wLevel));
    // An empty or wholly bad name keeps the layout's text.
    const std::string name = FieldText(entry->szName, sizeof entry->szName);
    if (!name.empty()) setText(m_pRowName, name);
    const bool wizard = m_iType == WIZARD_RANK_WIZARD;
    // Rows are copies of one model for all types, so the two wizard labels have to be hidden for
    // the others.
    setShown(m_pRowCaption, wizard);
    setShown(m_pRowTime, wizard);
    if (wizard) {
        // For example, a qwValue of 120 * 2^32 + 83500 gives 120 points and 83500 ms, shown as
        // 83.5 seconds; dividing by 1000.0 keeps the fraction.
        setText(m_pRowValue, format("%lld", WizardPoints(entry->qwValue)));
        const double seconds = WizardBestTimeMs(entry->qwValue) / 1000.0;
        setText(m_pRowTime, Game::FormatGameString(EventRankLayout::kBestTimeString, {seconds}));
    } else {
        char value[32];
        // Printed as unsigned here because format takes a signed long long, which would show
        // values of 2^63 and above as negative.
        std::snprintf(value, sizeof value, "%llu", static_cast<unsigned long long>(entry->qwValue));
        setText(m_pRowValue, value);
    }
}

void CEventWizardRankLayer::OnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    // The pointer goes with the pop-up's place on the node: a ranking reply in the same frame
    // may open a new list.
    if (g_EventWizardRankLayer == static_cast<IEventWizardRankLayer*>(this)) g_EventWizardRankLayer = nullptr;
    // Has to stay the last statement: the parent may hold the last reference, and the layer could
    // be gone once removed.
    removeFromParent();
}

}  // namespace Dunmarrow
