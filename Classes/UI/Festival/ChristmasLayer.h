#pragma once
// The festival limited challenge: the time left of the configured window, the tries left today
// and the Begin button that enters the festival battle. Any number may be open; none is named
// by a pointer. The time left is broken up as a duration (days, then hours, minutes and
// seconds), never read as a date since 1970, which would add a day and the time-zone offset.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace ChristmasLayout {
inline constexpr const char kFile[] = "json/merrychristmas_layer.json";
inline constexpr const char kBeginBtn[] = "1";
inline constexpr const char kCloseBtn[] = "2";
inline constexpr const char kTimeLabel[] = "3";
inline constexpr const char kTriesLabel[] = "4";
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace ChristmasLayout

// Days, hours, minutes and seconds of a duration.
struct SDuration {
    int64_t days, hours, minutes, seconds;
};
SDuration SplitDuration(int64_t seconds);

class CChristmasLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr const char kPopupName[] = "CChristmasLayer";

    static CChristmasLayer* create() { return eng::createAutoreleased<CChristmasLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void updateTimeLabel();
    void initChallengeLabel();
    void BtnBegin();
    void BtnClose();
    eng::ui::Widget* find(const char* path) const;

private:
    float m_fAccumulated = 0;
};

// The side bar's festival button: a new pop-up on the second overlay node.
CChristmasLayer* OpenChristmasLayer();
// Registers the pop-up under the side bar's door name (application delegate).
void RegisterFestivalScreens();

}  // namespace Dunmarrow
