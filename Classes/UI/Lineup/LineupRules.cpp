#include "UI/Lineup/LineupRules.h"

#include <cstdio>
#include <cstring>

namespace Dunmarrow {
namespace Lineup {

namespace {

// Row = heroes on the main deck - 1, column = position, value = page. The captain sits in the
// middle of the page view, so its page moves right as the deck grows.
const int kPageOrder[kMainCells][kMainCells] = {
    {0},
    {1, 0},
    {1, 0, 2},
    {1, 0, 2, 3},
    {1, 0, 2, 3, 4},
    {1, 0, 2, 3, 5, 4},
    {1, 0, 2, 3, 6, 4, 5},
    {2, 0, 3, 4, 7, 5, 6, 1},
    {2, 0, 4, 5, 8, 6, 7, 1, 3},
    {2, 0, 4, 5, 9, 6, 8, 1, 3, 7},
    {2, 0, 4, 5, 10, 6, 9, 1, 3, 7, 8},
};

const int kMainLock[kMainCells] = {0, 0, 0, 1, 1, 1, 1, 3, 3, 5, 5};
const int kBenchLock[kBenchCells] = {0, 0, 8, 8, 9, 9};

}  // namespace

int PageOfPosition(int row, int position) {
    if (row < 0 || row >= kMainCells || position < 0 || position > row) return 0;
    return kPageOrder[row][position];
}

int PositionOfPage(int row, int page) {
    if (row < 0 || row >= kMainCells) return -1;
    for (int c = 0; c <= row; ++c)
        if (kPageOrder[row][c] == page) return c;
    return -1;
}

int MainLockPicture(int index) { return index >= 0 && index < kMainCells ? kMainLock[index] : 0; }
int BenchLockPicture(int index) { return index >= 0 && index < kBenchCells ? kBenchLock[index] : 0; }

std::string LockPictureFile(int picture) {
    char name[64];
    std::snprintf(name, sizeof name, "json/texture/pic/pic_kaiqi_%03d.png", picture);
    return name;
}

std::string GetShiftBtnPicFile(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "json/texture/btn/btn_guaji_%03d.png", n + 3);
    return name;
}

EEnhanceCheck CheckEquipEhance(const SEnhanceSlot (&slots)[4], int maxLevel, int playerLevel, long long gold) {
    int empty = 0, highest = 0, atOwnLevel = 0;
    for (const SEnhanceSlot& s : slots) {
        if (s.empty) {
            ++empty;
        } else if (s.level >= maxLevel) {
            ++highest;
        } else if (s.level < playerLevel) {
            if (gold >= s.nextCost) return EEnhanceCheck::Ready;
        } else {
            ++atOwnLevel;
        }
    }
    const int worn = 4 - empty;
    if (worn == 0) return EEnhanceCheck::AllEmpty;
    if (highest == worn) return EEnhanceCheck::AllHighest;
    if (highest + atOwnLevel == worn) return EEnhanceCheck::AtOwnLevel;
    return EEnhanceCheck::ShortOfGold;
}

std::string CutAtCharBoundary(const char* text, size_t maxBytes) {
    if (!text) return {};
    size_t n = std::strlen(text);
    if (n <= maxBytes) return text;
    n = maxBytes;
    // Step back over continuation bytes to the lead byte of the character that would be split.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return std::string(text, n);
}

}  // namespace Lineup
}  // namespace Dunmarrow
