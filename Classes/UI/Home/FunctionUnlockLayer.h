#pragma once
// The function-unlock notice: after a level-up the end screens ask whether the new level opens
// a function; the first time a level's row is met the server is told (so it is shown once per
// role) and the notice names the function, with a Go button straight to it.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

struct SFunctionOpen;

namespace UnlockLayout {
inline constexpr const char kFile[] = "json/xingongneng_tips_layer.json";
inline constexpr const char kName[] = "3";
inline constexpr const char kDescription[] = "7";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kGoBtn[] = "5";
}  // namespace UnlockLayout

class COpenFunctionLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1020;
    static constexpr int kZOrder = 100;
    // Go targets beside interface ids.
    static constexpr int kArenaTarget = 28;
    static constexpr int kHomeEquipOption = 2;
    static constexpr int kHomeTaskOption = 5;
    static constexpr int kTrainBackInterface = 9;
    static constexpr int kTrainChildPage = 3;

    static COpenFunctionLayer* create() { return eng::createAutoreleased<COpenFunctionLayer>(); }
    COpenFunctionLayer();
    ~COpenFunctionLayer() override;
    bool init() override;

    void SetInfo(const SFunctionOpen* row, bool flag);
    void On_Btn_Close();
    void On_Btn_Go();

    const SFunctionOpen* GetRow() const { return m_pRow; }

private:
    const SFunctionOpen* m_pRow = nullptr;  // a static table row
    uint8_t m_byFlag = 1;
};

// 0: no unlock row has exactly the player's level; 1: that row was shown before; 2: the row is
// recorded and reported with (2,23) and the notice opens.
int Open2FunctionLayer(bool flag);

}  // namespace Dunmarrow
