/*
 * Builds, on first use, the list of the two layout files with the widget paths looked up in each,
 * written as "tag" or "parent/child". Two helpers spell the paths out from the tag constants,
 * lookups() turns each string list into a list of pointers, and AllLayoutLookups() keeps both
 * stages in function statics.
 */
#include "UI/HeroTrain/Breakthrough/BreakLayouts.h"

#include <string>

namespace Dunmarrow {
namespace TrainBreakLayouts {

namespace {

std::string path(int tag) { return std::to_string(tag); }
std::string path(int tag, int child) { return std::to_string(tag) + "/" + std::to_string(child); }

std::vector<std::string> pagePaths() {
    using namespace TuPoLayout;
    std::vector<std::string> p;
    for (int tag : {kTuPoBtn, kCollectBtn, kSoulLabel, kGoldLabel, kTitleStrip, kName}) p.push_back(path(tag));
    p.push_back(path(kSoulPanel, kSoulBar));
    for (int i = 0; i < 5; ++i) p.push_back(path(kFirstStar + i));
    for (int i = 0; i < 4; ++i) p.push_back(path(kFirstValue + i, kValueLabel));
    return p;
}

std::vector<std::string> panelPaths() {
    using namespace Break2Layout;
    std::vector<std::string> p;
    for (int tag : {kPicture, kOldName, kNewName}) p.push_back(path(tag));
    // Each star group has the same tag as its first star, so the old row gives 60/60 to 60/64 and
    // the new row 50/50 to 50/54.
    for (int i = 0; i < 5; ++i) {
        p.push_back(path(kOldStars, kOldStars + i));
        p.push_back(path(kNewStars, kNewStars + i));
    }
    for (int i = 0; i < 4; ++i) {
        p.push_back(path(kFirstValue + i, kOldValue));
        p.push_back(path(kFirstValue + i, kNewValue));
        p.push_back(path(kFirstOldSkill + i));
        p.push_back(path(kFirstNewSkill + i));
    }
    return p;
}

// Stores c_str() pointers, not copies, so `paths` must outlive the result and stay unchanged; a
// temporary list passed here would leave the pointers dangling.
LoginLayouts::SLayoutLookups lookups(const char* file, const std::vector<std::string>& paths) {
    LoginLayouts::SLayoutLookups l{file, {}};
    for (const std::string& p : paths) l.paths.push_back(p.c_str());
    return l;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // The paths live for the whole run: the lookup lists hold pointers into them.
    static const std::vector<std::string> page = pagePaths();
    static const std::vector<std::string> panel = panelPaths();
    static const std::vector<LoginLayouts::SLayoutLookups> all = {lookups(TuPoLayout::kFile, page),
                                                                  lookups(Break2Layout::kFile, panel)};
    return all;
}

}  // namespace TrainBreakLayouts
}  // namespace Dunmarrow
