/*
 * Joins the widget tags of the lineup screen into slash-separated paths and offers them as a
 * single lookup entry for the layout file. The strings are built on the first call of
 * AllLayoutLookups and kept in a function static, and a second static holds the entry that points
 * into them.
 */
#include "UI/Lineup/LineupLayouts.h"

#include <string>

namespace Dunmarrow {
namespace LineupLayout {

namespace {

// The paths live for the whole run: the lookup list holds pointers into them.
std::vector<std::string> buildPaths() {
    std::vector<std::string> p;
    const std::string cells = std::to_string(kCellPanel);
    for (int c = 1; c <= 11; ++c) {
        // For c = 3 this yields "11/3/3", "11/3/1" and "11/3/2": panel, cell, then child.
        const std::string cell = cells + "/" + std::to_string(c);
        for (int child : {kCellPicture, kCellPlus, kCellLock}) p.push_back(cell + "/" + std::to_string(child));
    }
    const std::string bench = std::to_string(kBenchPanel);
    for (int child : {kBenchList, kBenchLeft, kBenchRight}) p.push_back(bench + "/" + std::to_string(child));
    // Gives "15/1/1" and "30/1/1", the picture on the template page of each page view.
    for (int view : {kMainPages, kBenchPages}) p.push_back(std::to_string(view) + "/" + std::to_string(kTemplatePage) + "/" + std::to_string(kPagePicture));
    for (int tag : {kPicBtn, kChangeBtn, kShiftBtn, kEnhanceBtn, kAllOnBtn, kName, kNumber, kLevel, kHp, kAttack,
                    kDefense, kStrength, kWholeDeck})
        p.push_back(std::to_string(tag));
    p.push_back(std::to_string(kRaiseBtn) + "/" + std::to_string(kRaiseRed));
    p.push_back(std::to_string(kRaceImage) + "/" + std::to_string(kRacePicture));
    for (int s = 0; s < 4; ++s) {
        const std::string slot = std::to_string(kFirstSlot + s);
        for (int child : {kSlotFrame, kSlotPlus, kSlotPicture, kSlotName, kSlotLevel})
            p.push_back(slot + "/" + std::to_string(child));
    }
    for (int i = 0; i < 5; ++i) p.push_back(std::to_string(kFirstStar + i));
    for (int i = 0; i < 4; ++i) p.push_back(std::to_string(kFirstBond + i));
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // The vector must be complete before the first c_str() is taken: growing it afterwards could
    // move the strings and leave the stored pointers dangling.
    static const std::vector<std::string> paths = buildPaths();
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        LoginLayouts::SLayoutLookups l{kFile, {}};
        for (const std::string& path : paths) l.paths.push_back(path.c_str());
        return std::vector<LoginLayouts::SLayoutLookups>{l};
    }();
    return lookups;
}

}  // namespace LineupLayout
}  // namespace Dunmarrow
