#pragma once
// The lineup screen's fixed rules, kept apart from the widgets so they read as tables: which page
// of the main page view shows which deck position, the lock pictures of the cells, the shift
// button's pictures, the one-key enhance check and the cut of a bond name.
#include <cstddef>
#include <string>

namespace Dunmarrow {
namespace Lineup {

constexpr int kMainCells = 11;
constexpr int kBenchCells = 6;
constexpr int kBenchFirstPosition = 11;
constexpr int kLastPosition = 17;

// Page of the main page view that shows `position` when the deck holds row + 1 heroes; 0 for
// a row or position outside 0..10 and for positions beyond the row's heroes.
int PageOfPosition(int row, int position);
// The first position of the row whose page is `page`; -1 when no position of the row has it.
int PositionOfPage(int row, int page);

// Lock picture numbers: main cells 3..10, bench cells 2..5; 0 for a cell without one.
int MainLockPicture(int index);
int BenchLockPicture(int index);
std::string LockPictureFile(int picture);
// "json/texture/btn/btn_guaji_%03d.png" with n + 3.
std::string GetShiftBtnPicFile(int n);

// One equipment slot as the one-key enhance check sees it.
struct SEnhanceSlot {
    bool empty = true;
    int level = 0;     // the piece's enhance level
    int nextCost = 0;  // gold for level + 1; ignored at the highest level
};
enum class EEnhanceCheck {
    Ready,        // something can be enhanced now
    AllEmpty,     // text 181
    AllHighest,   // text 180
    AtOwnLevel,   // text 38
    ShortOfGold,  // the buy-gold box
};
// Every worn piece at the highest level (`maxLevel`) or at the player's level gives a text,
// never the buy-gold box: that box only opens when a piece could rise but the gold is short.
EEnhanceCheck CheckEquipEhance(const SEnhanceSlot (&slots)[4], int maxLevel, int playerLevel, long long gold);

// At most `maxBytes` bytes of `text`, cut before a UTF-8 character that would not fit whole.
std::string CutAtCharBoundary(const char* text, size_t maxBytes);

}  // namespace Lineup
}  // namespace Dunmarrow
