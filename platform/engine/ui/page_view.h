#pragma once
// The page view: panels side by side, one shown at a time; a horizontal drag of more than a
// quarter of the width turns to the next or previous page. Turning to another page (by drag or
// by call) sends the page-turn event.
#include <functional>
#include <vector>

#include "engine/ui/layout.h"

namespace eng::ui {

enum class PageViewEventType { Turning = 0 };

class PageView : public Layout {
public:
    using EventListener = std::function<void(Ref* sender, PageViewEventType type)>;

    PageView();
    static PageView* create();
    std::string getDescription() const override { return "PageView"; }

    // Pages take the view's size. A page that already has a parent is refused.
    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return pages_; }
    Layout* getPage(int index) const;  // null out of range
    int getPageCount() const { return static_cast<int>(pages_.size()); }

    int getCurPageIndex() const { return current_; }
    // Cut to the pages there are; no animation.
    void scrollToPage(int index);
    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    Widget* createCloneInstance() const override { return PageView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;

private:
    void handleTouch(TouchEventType type, Touch* touch);
    void layoutPages();
    void turnTo(int index);

    std::vector<Layout*> pages_;  // children
    int current_ = 0;
    float dragOffset_ = 0;
    bool dragging_ = false;
    Vec2 lastTouch_;
    EventListener listener_;
};

}  // namespace eng::ui
