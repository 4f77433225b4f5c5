/*
 * Implements two pop-ups: a board of notice titles that fold open, and a picture notice that is
 * paged through. The board fills its list on first entering the scene; tapping a title inserts a
 * text row right below it or takes that row away, with at most one text open at a time. Because
 * such a row shifts the titles after it, list positions change while a title's own number does
 * not. Both pop-ups close by removing themselves from their parent.
 */
#include "UI/Login/NoticeLayer.h"

#include "Core/TextUtil.h"
#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "UI/Login/LoginCommon.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CNoticeLayer* g_pNoticeLayer = nullptr;

namespace {
using eng::ui::TouchEventType;
namespace L = LoginLayouts;
constexpr float kTitleFontSize = 30.0f;
constexpr eng::Color3B kTitleColour(66, 66, 66);
// Measured from the middle of the title picture: the text begins 340 units left of it.
constexpr float kTitleLeft = -340.0f;
}  // namespace

// --- rows ---------------------------------------------------------------------------------------

CNoticeItemCell* CNoticeItemCell::create(int number, const char* title) {
    return eng::createAutoreleased<CNoticeItemCell>(number, title);
}

bool CNoticeItemCell::init(int number, const char* title) {
    if (!eng::ui::Layout::init()) return false;
    m_iNumber = number;
    m_bOpen = 0;
    eng::ui::ImageView* image = eng::ui::ImageView::create(L::kNoticeTitleImage);
    // Without the picture the row still exists, but stays untitled, without a size of its own and
    // not touchable.
    if (!image) return true;
    const eng::Size size = image->getSize();
    // The row takes the picture's size, giving the list the height to lay it out with.
    setSize(size);
    image->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    m_pTitle = eng::ui::Label::create(title ? title : "", "", kTitleFontSize);
    if (m_pTitle) {
        m_pTitle->setColor(kTitleColour);
        m_pTitle->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        m_pTitle->setPosition(eng::Vec2(size.width / 2 + kTitleLeft, size.height / 2));
        image->addChild(m_pTitle);
    }
    addChild(image);
    // Needed for the tap listener that the board attaches to the row.
    setTouchEnabled(true);
    return true;
}

CNoticeOpenItemCell* CNoticeOpenItemCell::create(int number) {
    return eng::createAutoreleased<CNoticeOpenItemCell>(number);
}

// The number picks the layout file: 3 loads json/gonggaotxt3.json. If that fails, the row is still
// created, just empty.
bool CNoticeOpenItemCell::init(int number) {
    if (!eng::ui::Layout::init()) return false;
    m_iNumber = number;
    eng::ui::Layout* text = eng::ui::LayoutReader::loadPanel(sprintf_sp(L::kNoticeTextFile, number));
    if (!text) return true;
    text->setPosition(eng::Vec2(0, 0));
    setSize(text->getSize());
    addChild(text);
    return true;
}

// --- CNoticeLayer -------------------------------------------------------------------------------

CNoticeLayer::CNoticeLayer() { DM_CLAIM_INSTANCE(g_pNoticeLayer, CNoticeLayer); }
CNoticeLayer::~CNoticeLayer() { DM_DROP_INSTANCE(g_pNoticeLayer, CNoticeLayer); }

bool CNoticeLayer::init() {
    initializeLayerFromJsonFile(L::kNoticeFile, kPriority);
    if (eng::ui::Widget* close = L::FindWidget(m_pLayoutRoot, L::kNoticeCloseBtn))
        close->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { CloseBtn(s, t); });
    m_pList = L::Find<eng::ui::ListView>(m_pLayoutRoot, L::kNoticeList);
    if (m_pList) {
        m_pList->setTouchEnabled(true);
        m_pList->setBounceEnabled(true);
        m_pList->addEventListener(
            [this](eng::Ref* s, eng::ui::ListViewEventType t) { selectedListEvent(s, static_cast<int>(t)); });
    }
    return true;
}

void CNoticeLayer::onEnter() {
    CFilterLayer::onEnter();
    // The layer can enter the scene more than once; the flag keeps the titles from being added
    // again.
    if (m_bFilled || !m_pList) return;
    m_bFilled = true;
    // Unloaded data counts as no notices, so the board opens empty.
    const int rows = GGameDataMgr && GGameDataMgr->IsLoaded() ? GGameDataMgr->m_NoticeData.GetNoticeDataLine() : 0;
    for (int i = 0; i < rows; ++i) initListItemCell(i);
    // Notice 1 opens as if its title were tapped; an empty table opens an empty board.
    if (rows > 0) {
        m_iSelectedIndex = 0;
        selectedItemEvent(m_pList->getItem(0), TouchEventType::Ended);
    }
}

void CNoticeLayer::onExit() {
    leaveInstance(g_pNoticeLayer, this);
    CFilterLayer::onExit();
}

// Positions count from 0 and notice numbers from 1. A missing record still gets a row with an
// empty title, so later titles keep their places.
void CNoticeLayer::initListItemCell(int i) {
    const SNoticeData* row = GGameDataMgr ? GGameDataMgr->m_NoticeData.GetNoticeData(i) : nullptr;
    CNoticeItemCell* cell = CNoticeItemCell::create(i + 1, row ? row->szText : "");
    if (!cell) return;
    cell->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { selectedItemEvent(s, t); });
    m_pList->pushBackCustomItem(cell);
}

// Notes the list's own selection; the title's touch handler then works out the index again from
// the tapped row.
void CNoticeLayer::selectedListEvent(eng::Ref*, int type) {
    if (type == static_cast<int>(eng::ui::ListViewEventType::OnSelectedItemEnd) && m_pList)
        m_iSelectedIndex = m_pList->getCurSelectedIndex();
}

void CNoticeLayer::selectedItemEvent(eng::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended || !m_pList) return;
    // The tapped row itself, whichever order the list's selection event came in.
    if (const int index = m_pList->getIndex(dynamic_cast<eng::ui::Widget*>(sender)); index >= 0) m_iSelectedIndex = index;
    // The cast yields null for an opened text row, which therefore does not react.
    auto* title = dynamic_cast<CNoticeItemCell*>(m_pList->getItem(m_iSelectedIndex));
    if (!title) return;
    // An open title has its text directly below, at index + 1.
    if (title->isOpen()) removeItemCellInfo(m_iSelectedIndex + 1);
    else OpenItemCellInfo(title->getNumber(), m_iSelectedIndex);
}

// Closes the text that is open, if there is one, then inserts the new one below its title. Say
// title 1 is open with its text at 1 and title 3 is tapped at 3: removing the text moves title 3
// to 2, and the new text goes in at 3.
void CNoticeLayer::OpenItemCellInfo(int number, int index) {
    if (auto* title = dynamic_cast<CNoticeItemCell*>(m_pList->getItem(index))) title->setOpen(true);
    if (m_iOpenIndex >= 0) {
        const int open = m_iOpenIndex;
        removeItemCellInfo(open);
        // Only a removal above the title shifts it; a text further down leaves the index valid.
        if (open < index) --index;
    }
    CNoticeOpenItemCell* text = CNoticeOpenItemCell::create(number);
    if (!text) return;
    m_pList->insertCustomItem(text, index + 1);
    m_iOpenIndex = index + 1;
}

// Removes a row only if it is a text row, so a wrong index cannot delete a title. The title just
// above is marked closed, and -1 records that no text is open.
void CNoticeLayer::removeItemCellInfo(int index) {
    if (!m_pList || !dynamic_cast<CNoticeOpenItemCell*>(m_pList->getItem(index))) return;
    m_pList->removeItem(index);
    if (auto* title = dynamic_cast<CNoticeItemCell*>(m_pList->getItem(index - 1))) title->setOpen(false);
    m_iOpenIndex = -1;
}

void CNoticeLayer::CloseBtn(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    // Has to stay last: the parent may hold the final reference, and the layer may be gone once
    // this returns.
    removeFromParentAndCleanup(true);
}

// --- CImageNoticeLayer --------------------------------------------------------------------------

CImageNoticeLayer::CImageNoticeLayer() { logCreateNow("CImageNoticeLayer", this, __FUNCTION__, __LINE__); }
CImageNoticeLayer::~CImageNoticeLayer() { logDestroyNow("CImageNoticeLayer", this, __FUNCTION__, __LINE__); }

bool CImageNoticeLayer::init() {
    initializeLayerFromJsonFile(L::kImageNoticeFile, kPriority);
    m_pPage = L::Find<eng::ui::ImageView>(m_pLayoutRoot, L::kImageNoticePage);
    if (eng::ui::Widget* next = L::FindWidget(m_pLayoutRoot, L::kImageNoticeNextBtn))
        next->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { NextBtn(s, t); });
    // Set before showPage, which builds the picture's file name from it.
    m_iPage = 1;
    showPage();
    return true;
}

// The page number is padded to three digits: page 3 loads pic_huodonginfo_003.png.
void CImageNoticeLayer::showPage() {
    if (m_pPage) m_pPage->loadTexture(sprintf_sp(L::kImageNoticePicture, m_iPage));
}

// Goes from page 1 to 3, then on by one with each tap. The first page number beyond kLastPage
// closes the notice instead of loading a picture.
void CImageNoticeLayer::NextBtn(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    // Page 2 is never shown.
    m_iPage = m_iPage == 1 ? 3 : m_iPage + 1;
    if (m_iPage <= kLastPage) showPage();
    else removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
