/*
 * Declares the two notice views and the rows of the first one. Each row carries its own number and
 * CNoticeLayer holds the list, so a tap handler can tell rows apart by what they store. The layers
 * come from create() as autoreleased objects and need a parent, as
 * SelectServerLayer::createNoticeLayer gives the board at once.
 */
#pragma once
// The notice board: the notice titles as an accordion (a tapped title opens its text row below
// it and closes the one open before), and the picture notice shown page by page.
#include "Engine/GameLayer.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Button;
class ImageView;
class Label;
class ListView;
}

namespace Dunmarrow {

// One title row.
class CNoticeItemCell : public eng::ui::Layout {
public:
    using eng::ui::Layout::init;
    static CNoticeItemCell* create(int number, const char* title);
    bool init(int number, const char* title);
    int getNumber() const { return m_iNumber; }
    bool isOpen() const { return m_bOpen != 0; }
    // Only stores the flag; adding or removing the text row is separate work.
    void setOpen(bool open) { m_bOpen = open ? 1 : 0; }
    eng::ui::Label* getTitleLabel() const { return m_pTitle; }

private:
    // Kept in the row itself, so it does not change when an opened text row shifts the rows below
    // it in the list.
    int m_iNumber = 0;
    uint8_t m_bOpen = 0;
    eng::ui::Label* m_pTitle = nullptr;
};

// One text row: the notice's own layout.
class CNoticeOpenItemCell : public eng::ui::Layout {
public:
    using eng::ui::Layout::init;
    static CNoticeOpenItemCell* create(int number);
    bool init(int number);
    int getNumber() const { return m_iNumber; }

private:
    int m_iNumber = 0;
};

class CNoticeLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static CNoticeLayer* create() { return eng::createAutoreleased<CNoticeLayer>(); }
    CNoticeLayer();
    ~CNoticeLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initListItemCell(int i);
    void OpenItemCellInfo(int number, int index);
    void removeItemCellInfo(int index);
    void selectedListEvent(eng::Ref* sender, int type);
    void selectedItemEvent(eng::Ref* sender, eng::ui::TouchEventType type);
    void CloseBtn(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::ui::ListView* getListView() const { return m_pList; }
    int getOpenIndex() const { return m_iOpenIndex; }

private:
    eng::ui::ListView* m_pList = nullptr;
    int m_iSelectedIndex = 0;
    // Starts at -1, which is no row index, while m_iSelectedIndex starts at 0, a real one.
    int m_iOpenIndex = -1;
    bool m_bFilled = false;
};
// SelectServerLayer::onExit tests this for null and compares its top level with itself before it
// removes the board.
extern CNoticeLayer* g_pNoticeLayer;

class CImageNoticeLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1020;
    static constexpr int kLastPage = 3;
    static CImageNoticeLayer* create() { return eng::createAutoreleased<CImageNoticeLayer>(); }
    CImageNoticeLayer();
    ~CImageNoticeLayer() override;
    bool init() override;
    void NextBtn(eng::Ref* sender, eng::ui::TouchEventType type);
    int getPage() const { return m_iPage; }
    eng::ui::ImageView* getPageImage() const { return m_pPage; }

private:
    void showPage();
    eng::ui::ImageView* m_pPage = nullptr;
    // Pages count from 1, not 0: with kLastPage at 3 the range is 1 to 3.
    int m_iPage = 1;
};

}  // namespace Dunmarrow
