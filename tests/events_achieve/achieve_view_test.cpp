// The achievement detail pop-up: the rewards four to a page (a row holds at most four), images
// beyond the rewards hidden, a row without rewards leaves the layout's page as it is; the
// close button takes the pop-up away.
#include <gtest/gtest.h>

#include "achieve_fixture.h"

namespace achievetest {
namespace {

namespace V = AchieveViewLayout;

class AchieveView : public AchieveTest {};

TEST_F(AchieveView, RewardsFillThePageAndTheRestOfItsImagesHide) {
    const std::string frame = "json/texture/pic/pic_biankuang_Q_1.png";  // the layout's picture
    const struct {
        int id;
        int visible;
        std::vector<std::string> pictures;  // of the visible images; "" for any but the layout's
    } cases[] = {
        {11, 4, {"json/texture/daoju/daoju_001.png", "", "", ""}},  // gold, an item, equipment, souls
        {10, 1, {""}},
        {9, 4, {frame, frame, frame, frame}},  // no rewards: the layout's page untouched
    };
    for (const auto& c : cases) {
        OpenAchieveViewLayer(achievement(c.id));
        ASSERT_EQ(popups().size(), 1u) << c.id;
        CAchieveViewLayer* view = popups().back();
        EXPECT_EQ(picture(view->GetTitle()), V::kTitlePicture);
        ASSERT_EQ(view->GetPageView()->getPageCount(), 1) << c.id;
        eng::ui::Layout* pageZero = view->GetPageView()->getPage(0);
        for (int k = 0; k < V::kImagesPerPage; ++k) {
            eng::ui::Widget* image = pageZero->getChildWidgetByTag(V::kFirstImage + k);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->isVisible(), k < c.visible) << c.id << " image " << k;
            if (k >= c.visible) continue;
            const std::string& want = c.pictures[static_cast<size_t>(k)];
            if (want.empty())
                EXPECT_NE(picture(image), frame) << c.id << " image " << k;
            else
                EXPECT_EQ(picture(image), want) << c.id << " image " << k;
        }
        view->removeFromParentAndCleanup(true);
    }
}

TEST_F(AchieveView, CountsShowAndTheCloseButtonTakesThePopupAway) {
    OpenAchieveViewLayer(achievement(11));
    OpenAchieveViewLayer(achievement(10));
    ASSERT_EQ(popups().size(), 2u);
    frame(0.01f);
    eng::ui::Widget* souls = popups()[0]->GetPageView()->getPage(0)->getChildWidgetByTag(4);
    auto* count = dynamic_cast<eng::ui::Label*>(souls->getChildWidgetByTag(kGiftCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->getStringValue(), "5");

    // The upper pop-up takes the touch; its close leaves the one beneath.
    press(LoginLayouts::FindWidget(popups()[1]->getLayoutRoot(), V::kCloseBtn));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0]->GetPageView()->getPage(0)->getChildWidgetByTag(4)->isVisible(), true);
    press(LoginLayouts::FindWidget(popups()[0]->getLayoutRoot(), V::kCloseBtn));
    EXPECT_TRUE(popups().empty());

    OpenAchieveViewLayer(nullptr);  // nothing to show
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(consoleCount("OpenAchieveViewLayer"), 1);
}

}  // namespace
}  // namespace achievetest
