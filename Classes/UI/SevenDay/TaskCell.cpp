/*
 * Draws the parts that task cells have in common: label text, the reward pictures and the button's
 * look. The functions keep no state and work on the widgets passed in, so a cell can be drawn
 * again for another row. A missing widget or one of another class is passed over.
 */
#include "UI/SevenDay/TaskCell.h"

#include "UI/Common/CommonFunc.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace TaskCell {

namespace {
constexpr float kRewardStep = 110;
constexpr float kRewardLeft = -240;
constexpr float kRewardY = -5;
constexpr int kRewardZ = 3;
constexpr float kRewardScale = 0.7f;
constexpr int kRewardFontSize = 20;
}  // namespace

void SetLabel(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void ShowRewards(eng::ui::Widget* container, const SAwardTriple (&awards)[4]) {
    if (!container) return;
    // Clears what an earlier row drew, as pictures would otherwise pile up when the cell is filled
    // again.
    container->removeAllChildren();
    int n = 0;
    for (const SAwardTriple& award : awards) {
        if (award.iKind == 0) continue;
        eng::ui::ImageView* image = eng::ui::ImageView::create();
        eng::ui::Label* label = eng::ui::Label::create();
        if (!image || !label) continue;
        // n grows only for rewards that are shown, so gaps close up: kinds 5, 0, 7 put pictures at
        // x -240 and -130.
        image->setPosition(eng::Vec2(n * kRewardStep + kRewardLeft, kRewardY));
        image->setScale(kRewardScale);
        label->setPosition(eng::Vec2(0, -70));
        label->setFontSize(kRewardFontSize);
        image->addChild(label);
        container->addChild(image, kRewardZ, n);
        ShowItemPic(image, label, award.iKind, award.iId, award.iCount);
        ++n;
    }
}

void ShowButton(eng::ui::Widget* buttonWidget, eng::ui::Widget* progress, ETaskButton look) {
    // Done before the button check, so the label is right even when the button is missing.
    if (progress) progress->setVisible(look != ETaskButton::Received);
    auto* button = dynamic_cast<eng::ui::Button*>(buttonWidget);
    if (!button) return;
    using namespace SevenDayPictures;
    switch (look) {
        case ETaskButton::Received: button->loadTextures(kReceived, kReceived, kReceived); break;
        case ETaskButton::Claim: button->loadTextures(kClaim, kClaimPressed, kClaim); break;
        case ETaskButton::Go: button->loadTextures(kGo, kGo, kGo); break;
        case ETaskButton::NotFinished: button->loadTextures(kNotFinished, kNotFinished, kNotFinished); break;
    }
    // Only the two looks that lead somewhere take touches; the other two are pictures.
    button->setTouchEnabled(look == ETaskButton::Claim || look == ETaskButton::Go);
}

}  // namespace TaskCell
}  // namespace Dunmarrow
