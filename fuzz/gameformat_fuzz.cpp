// Table texts the screens show through the checked formatter or as skill descriptions: the
// first byte picks the argument list, the rest is the text. A text must never make the
// formatter read an argument it was not given, nor the description read past its values.
#include <cstdint>
#include <cstring>
#include <string>

#include "Data/doc/SkillData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "fuzz_support.h"

using namespace Dunmarrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    const std::string text(reinterpret_cast<const char*>(in.data), in.size);  // stops at a zero byte below
    size_t total = 0;
    switch (in.selector % 5) {
        case 0: total += Game::FormatChecked(text.c_str(), {}).size(); break;
        case 1: total += Game::FormatChecked(text.c_str(), {-7}).size(); break;
        case 2: total += Game::FormatChecked(text.c_str(), {1e300, "x"}).size(); break;
        case 3: total += Game::FormatChecked(text.c_str(), {"name", 18446744073709551615ull, 0.5f}).size(); break;
        default: {
            SKillBaseData row;
            row.szDescription = text.c_str();
            row.iDescValueNum = 1 + in.selector / 5 % 3;
            row.aiDescValue[0] = 1;
            row.aiDescValue[1] = 2;
            row.aiDescValue[2] = 3;
            row.fPassiveBase = 1e30f;
            total += GetSkillDescription(&row, in.selector).size();
            break;
        }
    }
    volatile size_t sink = total;
    (void)sink;
    return 0;
}
