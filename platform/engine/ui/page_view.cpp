/*
 * Keeps an ordered list of pages and works out each page's place from current_ and dragOffset_.
 * Inserting or removing a page, resizing and dragging change that state and then call layoutPages,
 * which sets the positions. The view's own touches and those handed over by interceptTouchEvent
 * meet in handleTouch, and a finished drag goes on to turnTo, which tells the listener.
 */
#include "engine/ui/page_view.h"

#include <algorithm>

namespace eng::ui {

PageView::PageView() {
    setTouchEnabled(true);
    // Neighbouring pages stand right beside the shown one, outside the view's bounds, and would be
    // drawn there without clipping.
    setClippingEnabled(true);
}

PageView* PageView::create() { return createAutoreleased<PageView>(); }

void PageView::addPage(Layout* page) { insertPage(page, getPageCount()); }

// The index is cut to the valid range, so -1 inserts at the front. Inserting at 1 while page 2 is
// shown makes current_ 3, without an event.
void PageView::insertPage(Layout* page, int index) {
    if (!page || page->getParent()) return;
    index = std::min(getPageCount(), std::max(0, index));
    // With this anchor a page's position is its lower-left corner, as layoutPages assumes.
    page->setAnchorPoint(Vec2(0, 0));
    page->setContentSize(getContentSize());
    Node::addChild(page);
    pages_.insert(pages_.begin() + index, page);
    // The shown page stays the shown page.
    if (getPageCount() > 1 && index <= current_) ++current_;
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(static_cast<int>(it - pages_.begin()));
}

void PageView::removePageAtIndex(int index) {
    if (index < 0 || index >= getPageCount()) return;
    Layout* page = pages_[static_cast<size_t>(index)];
    pages_.erase(pages_.begin() + index);
    // With three pages and the last one shown, removing page 0 or page 2 sets current_ to 1.
    // Removing a shown page that isn't the last leaves the index, so the next page appears.
    if (index < current_ || current_ >= getPageCount()) current_ = std::max(0, current_ - 1);
    Node::removeChild(page, true);
    layoutPages();
}

void PageView::removeAllPages() {
    // The list is copied and emptied first, so code that runs during the removals sees a view
    // without pages.
    std::vector<Layout*> pages = pages_;
    pages_.clear();
    current_ = 0;
    for (Layout* p : pages) Node::removeChild(p, true);
}

Layout* PageView::getPage(int index) const {
    if (index < 0 || index >= getPageCount()) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

// With width 300, current_ 1 and a drag of -40, pages 0, 1 and 2 stand at -340, -40 and 260.
void PageView::layoutPages() {
    const float w = getContentSize().width;
    for (int i = 0; i < getPageCount(); ++i) {
        pages_[static_cast<size_t>(i)]->setPosition(Vec2(static_cast<float>(i - current_) * w + dragOffset_, 0));
    }
}

void PageView::turnTo(int index) {
    const int target = pages_.empty() ? 0 : std::min(getPageCount() - 1, std::max(0, index));
    const bool changed = target != current_;
    current_ = target;
    dragOffset_ = 0;
    layoutPages();
    if (changed && listener_) {
        // The listener may drop the last reference to this view or replace listener_, so both the
        // view and the function are held until the call returns.
        RefPtr<PageView> keep(this);
        EventListener l = listener_;
        l(this, PageViewEventType::Turning);
    }
}

void PageView::scrollToPage(int index) { turnTo(index); }

void PageView::onSizeChanged() {
    for (Layout* p : pages_) p->setContentSize(getContentSize());
    layoutPages();
}

void PageView::handleTouch(TouchEventType type, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            dragging_ = true;
            dragOffset_ = 0;
            lastTouch_ = touch->getLocation();
            break;
        case TouchEventType::Moved:
            if (!dragging_) break;
            dragOffset_ += touch->getLocation().x - lastTouch_.x;
            lastTouch_ = touch->getLocation();
            layoutPages();
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled: {
            if (!dragging_) break;
            dragging_ = false;
            const float quarter = getContentSize().width * 0.25f;
            int target = current_;
            // At width 400 the quarter is 100: an offset of -101 turns one page on, while exactly
            // -100 snaps back. turnTo cuts the target at both ends. A cancelled touch is settled
            // the same way.
            if (dragOffset_ < -quarter) ++target;
            if (dragOffset_ > quarter) --target;
            turnTo(target);
            break;
        }
    }
}

void PageView::onTouchBegan(Touch* touch) {
    Widget::onTouchBegan(touch);
    handleTouch(TouchEventType::Began, touch);
}
void PageView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    handleTouch(TouchEventType::Moved, touch);
}
void PageView::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    handleTouch(TouchEventType::Ended, touch);
}
void PageView::onTouchCancelled(Touch* touch) {
    Widget::onTouchCancelled(touch);
    handleTouch(TouchEventType::Canceled, touch);
}
void PageView::interceptTouchEvent(TouchEventType type, Widget*, Touch* touch) { handleTouch(type, touch); }

void PageView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    if (const auto* m = dynamic_cast<const PageView*>(model)) listener_ = m->listener_;
}

void PageView::copyClonedWidgetChildren(const Widget* model) {
    const auto* m = dynamic_cast<const PageView*>(model);
    if (!m) return;
    // Pages are cloned, since a page has one parent. current_ is then set directly, so the
    // listener copied earlier is not called.
    for (Layout* p : m->pages_) addPage(static_cast<Layout*>(p->clone()));
    current_ = std::min(m->current_, std::max(0, getPageCount() - 1));
    layoutPages();
}

}  // namespace eng::ui
