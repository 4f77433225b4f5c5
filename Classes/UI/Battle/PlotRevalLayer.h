#pragma once
// The story dialogue box and the story trigger. The box is made once and kept for the whole run
// (g_pPlotLayer holds one reference); each dialogue moves it into the root scene's first overlay
// node, and the close detaches it without clean-up, so the next dialogue reuses it.
#include "Engine/GameLayer.h"

namespace Dunmarrow {
struct SPlotBaseData;

namespace Battle {

enum EPlotType {
    PT_ChapterNode = 1,
    PT_ChooseMission = 2,
    PT_BattleResult = 3,
    PT_BattleStart = 4,
    PT_PrologueEnd = 6,
    PT_PrologueSecond = 7,
};

class CPlotRevalLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1024;
    static constexpr int kPrologueMission = 10000;
    static constexpr uint16_t kGuideAfterPrologue = 1101;

    static CPlotRevalLayer* create();
    CPlotRevalLayer() = default;
    ~CPlotRevalLayer() override;
    bool init() override;

    void InitPlotMsg(SPlotBaseData* row);
    void SetPlotMsg();
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    int lineIndex() const { return m_iLine; }
    const SPlotBaseData* row() const { return m_pRow; }

private:
    int lineCount() const;
    void close();

    SPlotBaseData* m_pRow = nullptr;  // a row of the loaded plot table
    int m_iLine = 0;
};

extern CPlotRevalLayer* g_pPlotLayer;

// The story trigger: whether the dialogue of this battle moment is due; shows and reports it.
int OpenPlotLayerNow(int kind, int sub);
// Installs the trigger in the battle's seam (Game::OpenPlotLayer).
void InstallPlotLayerOpener();

}  // namespace Battle
}  // namespace Dunmarrow
