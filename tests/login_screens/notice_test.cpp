// The notice board's accordion over the three sample notices, an empty table, and the picture
// notice's pages.
#include "UI/Login/NoticeLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "screens_fixture.h"

namespace {

using namespace loginscreentest;
using eng::ui::TouchEventType;

// Writes the whole list as short strings, so one comparison covers the order of the rows, which
// title is open and where its text stands.
class NoticeBoard : public ScreensTest {
protected:
    // The rows as "T1" (closed title 1), "T1+" (open), "X1" (text of notice 1).
    static std::vector<std::string> rows(CNoticeLayer* board) {
        std::vector<std::string> out;
        // Titles and opened texts are items of the same list, and only the cast tells them apart.
        for (eng::ui::Widget* item : board->getListView()->getItems()) {
            if (auto* title = dynamic_cast<CNoticeItemCell*>(item))
                out.push_back("T" + std::to_string(title->getNumber()) + (title->isOpen() ? "+" : ""));
            else if (auto* text = dynamic_cast<CNoticeOpenItemCell*>(item))
                out.push_back("X" + std::to_string(text->getNumber()));
        }
        return out;
    }
    static void tap(CNoticeLayer* board, int index) {
        // The index counts list items, texts included, so the same title can have another index
        // after each tap.
        board->selectedItemEvent(board->getListView()->getItem(index), TouchEventType::Ended);
    }
    using Rows = std::vector<std::string>;
};

TEST_F(NoticeBoard, TitlesOpenOneAtATime) {
    ASSERT_EQ(tables_->m_NoticeData.GetNoticeDataLine(), 3);
    CNoticeLayer* board = CNoticeLayer::create();
    ASSERT_NE(board, nullptr);
    scene_->Add2ndNodeChild(board);
    EXPECT_EQ(rows(board), (Rows{"T1+", "X1", "T2", "T3"})) << "notice 1 opens on entry";
    // A text row without height would be in the list but not visible.
    EXPECT_GT(board->getListView()->getItem(1)->getSize().height, 0.0f);

    // Item 1 is the text of notice 1, so title 2 is item 2. Opening it takes X1 out and puts X2
    // in, which leaves title 3 at item 3 for the next tap.
    tap(board, 2);
    EXPECT_EQ(rows(board), (Rows{"T1", "T2+", "X2", "T3"}));
    // The open index is the number of the notice and not its place in the list: title 2 is item 1
    // by now.
    EXPECT_EQ(board->getOpenIndex(), 2);
    tap(board, 3);
    EXPECT_EQ(rows(board), (Rows{"T1", "T2", "T3+", "X3"}));
    // With X2 gone, the open title 3 has moved up to item 2, so this tap hits the open one.
    // Nothing is open afterwards, which the index shows as -1.
    tap(board, 2);
    EXPECT_EQ(rows(board), (Rows{"T1", "T2", "T3"})) << "tapping the open title closes it";
    EXPECT_EQ(board->getOpenIndex(), -1);
    tap(board, 0);
    EXPECT_EQ(rows(board), (Rows{"T1+", "X1", "T2", "T3"}));
    board->selectedItemEvent(board->getListView()->getItem(1), TouchEventType::Ended);  // the text row
    EXPECT_EQ(rows(board), (Rows{"T1+", "X1", "T2", "T3"}));

    board->CloseBtn(nullptr, TouchEventType::Began);
    EXPECT_EQ(g_pNoticeLayer, board);
    board->CloseBtn(nullptr, TouchEventType::Ended);
    EXPECT_EQ(g_pNoticeLayer, nullptr);
}

TEST_F(NoticeBoard, AnEmptyTableOpensAnEmptyBoard) {
    CGameDataManager empty;
    // Marks the table as loaded though it has no rows, so the board meets an empty table and not
    // one still loading.
    empty.MarkLoaded();
    GGameDataMgr = &empty;
    CNoticeLayer* board = CNoticeLayer::create();
    ASSERT_NE(board, nullptr);
    scene_->Add2ndNodeChild(board);
    EXPECT_TRUE(board->getListView()->getItems().empty());
    board->removeFromParentAndCleanup(true);
    // The global must not keep pointing at the local table, which is gone when the test ends. The
    // board is removed first, while its table is still in place.
    GGameDataMgr = tables_.get();
}

TEST_F(NoticeBoard, PicturePagesGoOneThreeThenClose) {
    ASSERT_TRUE(OpenPopup(kImageNoticePopup));
    auto* notice = dynamic_cast<CImageNoticeLayer*>(scene_->getSecondNode()->getChildren().back());
    ASSERT_NE(notice, nullptr);
    // Closing takes the notice off its parent, which may hold the last reference. The extra one
    // keeps it alive for the parent check after the last press.
    notice->retain();
    EXPECT_EQ(notice->getPage(), 1);
    EXPECT_EQ(notice->getPageImage()->getTextureFile(), "json/texture/pic/pic_huodonginfo_001.png");
    // The next page after 1 is 3; page 2 is passed over.
    notice->NextBtn(nullptr, TouchEventType::Ended);
    EXPECT_EQ(notice->getPage(), 3);
    EXPECT_EQ(notice->getPageImage()->getTextureFile(), "json/texture/pic/pic_huodonginfo_003.png");
    EXPECT_NE(notice->getParent(), nullptr);
    notice->NextBtn(nullptr, TouchEventType::Ended);
    EXPECT_EQ(notice->getParent(), nullptr) << "page 4 closes it";
    notice->release();
    EXPECT_FALSE(consoleHas("cannot find the image"));
}

}  // namespace
