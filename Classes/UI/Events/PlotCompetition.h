#pragma once
// The plot-competition page (tab 6): one reward per story big chapter, each limited to a number
// of players that the server counts. The counts are asked for after every build and every
// reshow; between two answers a claim counts itself locally.
#include "UI/Events/TimedRewardPage.h"
#include "UI/Seams/EventSeams.h"

namespace Dunmarrow {
namespace Event {

class CPlotCompetition : public CTimedRewardPage, public IPlotCompetition {
public:
    // The server counts seven claims (the (2,35) reply) and keeps eight claimed bits.
    static constexpr int kMaxRows = 7;
    static constexpr int kClickSound = 2;

    static CPlotCompetition* create() { return eng::createAutoreleased<CPlotCompetition>(); }
    CPlotCompetition();

    void prepareProgress() override;
    // One row a call; the call that finds every row built finishes and asks for the counts.
    void updateProgress() override;
    // The (2,35) reply stored new counts: every built row again.
    void RecDoneNumFromServer() override;
    void SendDoneNumQuest();
    // The claim reply: the remembered row counts one more claim, is marked claimed and redrawn.
    void RefreshBtnState() override;
    void ShowCountdown() override { ShowPlotCompetitionTime(); }
    void ShowPlotCompetitionTime();
    void OnBtnManual();

private:
    int RowCount();
    void FillRow(int index);
};

}  // namespace Event
}  // namespace Dunmarrow
