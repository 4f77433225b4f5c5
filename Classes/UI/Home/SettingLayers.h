/*
 * Declares two independent pop-ups that follow one pattern: create() builds an autoreleased layer,
 * init() wires its buttons, and a global pointer marks the open instance. Callers normally go
 * through the open functions, which test that pointer and attach the layer to an overlay node; a
 * layer from create() alone is not attached to anything.
 */
#pragma once
// Two small pop-ups of the home area: the settings box with the music and effect volume
// sliders (applied while sliding; Music.bin keeps them at exit) and the confirmation asked
// before a friend is removed.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace eng::ui {
class Slider;
}

namespace Dunmarrow {

namespace SettingLayout {
inline constexpr const char kFile[] = "json/shezhilayer.json";
inline constexpr const char kOkBtn[] = "BtnOk";
inline constexpr const char kCloseBtn[] = "BtnClose";
inline constexpr const char kBall[] = "json/texture/pic/pic_shezhi_006.png";
inline constexpr const char kBar[] = "json/texture/pic/pic_shezhi_007.png";
inline constexpr const char kProgress[] = "json/texture/pic/pic_shezhi_008.png";

inline constexpr const char kDeleteFriendFile[] = "json/cancelFriendsTips.json";
inline constexpr const char kDeleteFriendOk[] = "2";
inline constexpr const char kDeleteFriendCancel[] = "1";
}  // namespace SettingLayout

class CSettingLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static CSettingLayer* create() { return eng::createAutoreleased<CSettingLayer>(); }
    CSettingLayer();
    ~CSettingLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void OkBtn();
    void BtnClose();

    // Both accessors return null until init() has built the sliders, and also if building one
    // failed. The pointers are borrowed: the sliders are children of the layout root.
    eng::ui::Slider* MusicSlider() const { return m_pMusic; }
    eng::ui::Slider* EffectSlider() const { return m_pEffect; }

private:
    eng::ui::Slider* m_pMusic = nullptr;
    eng::ui::Slider* m_pEffect = nullptr;
};
extern CSettingLayer* g_pSettingLayer;
void OpenSettingLayer();

class DeleteFriendTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1020;
    static DeleteFriendTipsLayer* create() { return eng::createAutoreleased<DeleteFriendTipsLayer>(); }
    DeleteFriendTipsLayer();
    ~DeleteFriendTipsLayer() override;
    bool init() override;
    void onExit() override;
    void BtnOk();
    void BtnCancel();

    // Public because OpenDeleteFriendTipsLayer writes it from outside, both for a new box and to
    // retarget an open one. BtnOk reads it at the moment of the press.
    uint64_t m_qwFriendId = 0;
};
extern DeleteFriendTipsLayer* g_pDeleteFriendTipsLayer;
void OpenDeleteFriendTipsLayer(uint64_t friendId);

}  // namespace Dunmarrow
