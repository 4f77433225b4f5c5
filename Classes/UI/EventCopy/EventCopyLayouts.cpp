/*
 * Gathers, for each event dungeon layout file, the widget paths that are looked up in it. The
 * table is built on the first call of AllLayoutLookups and shared by all later calls, with the
 * material page's paths generated from tags and the rest taken from constants.
 */
#include "UI/EventCopy/EventCopyLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace EventCopyLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    // Each call adds a string that is never released, so this suits a fixed set of paths built
    // once, as the static table below ensures.
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

std::vector<const char*> materialPaths() {
    using namespace EventMaterialLayout;
    // Slot 1 adds "5", "5/2" and "9": its image, the child image and its Go button. With the
    // return button that makes ten paths for three slots.
    std::vector<const char*> p = {kReturnBtn};
    for (int k = 0; k < kSlots; ++k) {
        p.push_back(keep(std::to_string(kSlotImageTag + k)));
        p.push_back(keep(std::to_string(kSlotImageTag + k) + "/" + std::to_string(kSlotChildImageTag)));
        p.push_back(keep(std::to_string(kGoBtnTag + k)));
    }
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // A widget newly looked up by a screen has to be added to its row here, or the list no longer
    // covers that screen.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {EventCopyLayout::kFile, {EventCopyLayout::kList, EventCopyLayout::kImage3, EventCopyLayout::kImage4}},
        {EventMaterialLayout::kFile, materialPaths()},
        {EventPkLayout::kFile,
         {EventPkLayout::kInfoBtn, EventPkLayout::kBeginBtn, EventPkLayout::kShopBtn, EventPkLayout::kExitBtn,
          EventPkLayout::kScore, EventPkLayout::kRank, EventPkLayout::kNum, EventPkLayout::kList}},
        {ChallengeLayout::kFile,
         {ChallengeLayout::kBackBtn, ChallengeLayout::kResetBtn, ChallengeLayout::kList, ChallengeLayout::kPicture,
          ChallengeLayout::kTries}},
        {ChallengeInnerLayout::kFile,
         {ChallengeInnerLayout::kDropList, ChallengeInnerLayout::kPicture, ChallengeInnerLayout::kPanel,
          ChallengeInnerLayout::kNumberImage, ChallengeInnerLayout::kStagePicture, ChallengeInnerLayout::kBlink1,
          ChallengeInnerLayout::kBlink2, ChallengeInnerLayout::kBeginPanel, ChallengeInnerLayout::kBeginBtn,
          ChallengeInnerLayout::kReturnBtn2, ChallengeInnerLayout::kReturnBtn}},
    };
    return lookups;
}

}  // namespace EventCopyLayouts
}  // namespace Dunmarrow
