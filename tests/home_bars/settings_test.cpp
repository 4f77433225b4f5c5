// The settings box's sliders and the friend-removal confirmation.
#include <gtest/gtest.h>

#include "Config/AudioConfig.h"
#include "UI/Home/SettingLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/bar_widgets.h"
#include "home_fixture.h"
#include "test_support/temp_dir.h"

#include <fstream>
#include <iterator>

namespace homebarstest {
namespace {

class HomeBoxes : public HomeTest {
protected:
    // Taps the middle of the button through the touch dispatcher instead of calling its handler,
    // so the button has to be in the scene, visible and enabled. The null check ends only this
    // function; the calling test goes on after it.
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
};

TEST_F(HomeBoxes, SlidersShowAndSetTheVolumes) {
    // The volumes are set before the box opens because it places its balls from them. Two
    // different values reveal sliders that are mixed up.
    Config::g_iMusicVolume = 40;
    Config::g_iEffectsVolume = 90;
    OpenSettingLayer();
    ASSERT_NE(g_pSettingLayer, nullptr);
    eng::ui::Slider* music = g_pSettingLayer->MusicSlider();
    eng::ui::Slider* effect = g_pSettingLayer->EffectSlider();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(music->getPercent(), 40);
    EXPECT_FLOAT_EQ(effect->getPercent(), 90);
    EXPECT_FLOAT_EQ(music->getPositionY(), 730);
    EXPECT_FLOAT_EQ(effect->getPositionY(), 598);
    // Dragging a ball to either end of its bar.
    auto* touches = director()->getTouchDispatcher();
    const float midY = music->getSize().height / 2;
    // The touch lands one unit inside the bar's end, so that it still hits the slider. The volume
    // then comes out close to the limit and not necessarily on it, hence the bounds of 1 and 99
    // below.
    touches->touchBegan(0, music->convertToWorldSpace(eng::Vec2(1, midY)));
    touches->touchEnded(0, music->convertToWorldSpace(eng::Vec2(1, midY)));
    touches->touchBegan(0, effect->convertToWorldSpace(eng::Vec2(effect->getSize().width - 1, midY)));
    touches->touchEnded(0, effect->convertToWorldSpace(eng::Vec2(effect->getSize().width - 1, midY)));
    EXPECT_LE(Config::g_iMusicVolume, 1);
    EXPECT_GE(Config::g_iEffectsVolume, 99);
    press(LoginLayouts::FindWidget(g_pSettingLayer->getLayoutRoot(), SettingLayout::kOkBtn));
    frame(0.1f);
    EXPECT_EQ(g_pSettingLayer, nullptr);
    EXPECT_LE(Config::g_iMusicVolume, 1) << "closing keeps what the sliders set";
    // What the exit writes: bytes 8..15 are the two volumes.
    dmtest::TempDir dir;
    ASSERT_TRUE(Config::saveAudioConfigTo(dir.path().c_str()));
    std::ifstream file(dir.path() + "/Music.bin", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 16u);
    // Each volume takes four bytes with the lowest first, so for values up to 100 the bytes 8 and
    // 12 hold the whole number.
    EXPECT_EQ(bytes[8], Config::g_iMusicVolume);
    EXPECT_EQ(bytes[12], Config::g_iEffectsVolume);
    EXPECT_GE(bytes[12], 99);
}

TEST_F(HomeBoxes, FriendRemovalSendsTheWholeIdOnOk) {
    // Eight different bytes make a shortened or reordered id visible. The payload starts with the
    // lowest byte, 8, and ends with the highest, 1.
    OpenDeleteFriendTipsLayer(0x0102030405060708ull);
    ASSERT_NE(g_pDeleteFriendTipsLayer, nullptr);
    EXPECT_EQ(scene_->getSecondNode()->getChildren().size() > 0, true);
    press(LoginLayouts::FindWidget(g_pDeleteFriendTipsLayer->getLayoutRoot(), SettingLayout::kDeleteFriendOk));
    frame(0.1f);
    EXPECT_EQ(g_pDeleteFriendTipsLayer, nullptr);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 9);
    EXPECT_EQ(sent_[0].id, 8);
    EXPECT_EQ(sent_[0].payload, (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    // The second box starts after the first has closed. The one request still counted at the end
    // is that of the first.
    OpenDeleteFriendTipsLayer(5);
    press(LoginLayouts::FindWidget(g_pDeleteFriendTipsLayer->getLayoutRoot(), SettingLayout::kDeleteFriendCancel));
    frame(0.1f);
    EXPECT_EQ(g_pDeleteFriendTipsLayer, nullptr);
    EXPECT_EQ(sent_.size(), 1u) << "cancel sends nothing";
}

}  // namespace
}  // namespace homebarstest
