/*
 * Lays out the privilege text of a VIP page in its scroll view. The lines are first built and
 * measured, and they are placed in a second pass because their upward shift depends on the total
 * height. A line is formatted unwrapped to learn its natural width, which decides whether
 * WrappedLineHeight sets its final size.
 */
#include "UI/Shop/Recharge/PrivilegeLines.h"

#include <algorithm>
#include <cmath>

#include "Config/GameConfig.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {
namespace VipPrivilege {

namespace {
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kGreen(0, 255, 0);
constexpr uint8_t kOpaque = 255;
}  // namespace

// With a line height of 36, a width of 1300 gives 1300 / 610 = 2.13, which counts as 3 pieces and
// returns 108. A width of 625 or less returns 36.
float WrappedLineHeight(float width, float lineHeight) {
    if (width <= kWrapWidth) return lineHeight;
    const float pieces = width / kPieceWidth;
    float whole = std::floor(pieces);
    if (pieces - whole > kPieceRemainder) whole += 1.0f;
    return lineHeight * std::max(1.0f, whole);
}

eng::ui::RichText* BuildPrivilegeLine(const std::vector<std::string>& parts) {
    eng::ui::RichText* line = eng::ui::RichText::create();
    line->pushBackElement(eng::ui::RichElementImage::create(0, kWhite, kOpaque, RechargeLayout::kPicBullet));
    int tag = 1;
    for (const std::string& part : parts) {
        // "c+10" becomes a green "+10"; an empty part or a lone "c" adds no element and uses up no
        // tag.
        const bool green = !part.empty() && part[0] == 'c';
        const std::string text = green ? part.substr(1) : part;
        if (text.empty()) continue;
        line->pushBackElement(
            eng::ui::RichElementText::create(tag++, green ? kGreen : kWhite, kOpaque, text, g_sBlackFontName, kFontSize));
    }
    // First on one line, to measure it.
    line->ignoreContentAdaptWithSize(true);
    line->formatText();
    const float width = line->getContentSize().width;
    const float lineHeight = line->getContentSize().height;
    if (width > kWrapWidth) {
        const float height = WrappedLineHeight(width, lineHeight);
        // Adapting to the content has to be off, or the fixed wrap width would not hold.
        line->ignoreContentAdaptWithSize(false);
        line->setSize(eng::Size(kWrapWidth, height));
        line->formatText();
        line->setSize(eng::Size(kWrapWidth, height));  // the rule's height, not the layout's own
    }
    // Anchored at the top left, so the y given in FillPrivilegeLines is the line's upper edge.
    line->setAnchorPoint(eng::Vec2(0, 1));
    return line;
}

float FillPrivilegeLines(eng::ui::ScrollView* view, const std::vector<std::vector<std::string>>& lines) {
    if (!view) return 0;
    view->removeAllChildrenWithCleanup(true);
    std::vector<eng::ui::RichText*> built;
    float total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        eng::ui::RichText* line = BuildPrivilegeLine(lines[i]);
        total += (i ? kLineGap : 0.0f) + line->getContentSize().height;
        built.push_back(line);
    }
    // A total of 500 gives a lift of 76, so the first line starts at 424 + 76 = 500, the top of
    // the enlarged area. A total of 424 or less leaves the lines unshifted.
    const float lift = total > kTopY ? total - kTopY : 0.0f;
    if (lift > 0) view->setInnerContainerSize(eng::Size(kAreaWidth, total));
    float y = kTopY;
    for (size_t i = 0; i < built.size(); ++i) {
        built[i]->setPosition(eng::Vec2(kLeftX, y + lift));
        view->addChild(built[i], 0, kLineTagBase + static_cast<int>(i));
        y -= built[i]->getContentSize().height + kLineGap;
    }
    return total;
}

}  // namespace VipPrivilege
}  // namespace Dunmarrow
