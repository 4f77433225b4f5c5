#pragma once
// The exploration screen's three bottom panels and the finish reply's reward box. Each panel
// names itself by its pointer while it exists (cleared by its destructor), so the screen and the
// reward box never reach a panel that was replaced.
#include <string>
#include <vector>

#include "Engine/GameLayer.h"
#include "System/BoxDropData.h"
#include "engine/geometry.h"

namespace eng::ui {
class RichText;
class ScrollView;
}  // namespace eng::ui

namespace Dunmarrow {
namespace GameNet {
struct _STreasuryEventLog;
}

class CExploreBottomLayer1;
class CExploreBottomLayer2;
class CExploreBottomLayer3;
extern CExploreBottomLayer1* g_pExploreBottomLayer1;
extern CExploreBottomLayer2* g_pExploreBottomLayer2;
extern CExploreBottomLayer3* g_pExploreBottomLayer3;

// The rewards of an occupied box: exploration rewards above, extra rewards below.
class CExploreBottomLayer1 : public CGameBaseLayer {
public:
    static CExploreBottomLayer1* create() { return eng::createAutoreleased<CExploreBottomLayer1>(); }
    CExploreBottomLayer1();
    ~CExploreBottomLayer1() override;
    bool init() override;
    void onEnter() override;
    eng::ui::Widget* find(const std::string& path) const;
};

// The preparation: the ready heroes and rewards, the duration and Begin.
class CExploreBottomLayer2 : public CGameBaseLayer {
public:
    struct SDuration {
        int seconds;
        int stamina;
    };
    static constexpr SDuration kDurations[3] = {{14400, 12}, {28800, 26}, {43200, 40}};

    static CExploreBottomLayer2* create() { return eng::createAutoreleased<CExploreBottomLayer2>(); }
    CExploreBottomLayer2();
    ~CExploreBottomLayer2() override;
    bool init() override;
    void onEnter() override;

    void SelectDuration(int index);
    void ShowScrollView();
    void BtnBegin();
    int durationIndex() const { return m_iDuration; }
    eng::ui::Widget* find(const std::string& path) const;

private:
    void updateDurationPictures();
    int m_iDuration = -1;
};

// The running or finished exploration: countdown, event log, finds and collect.
class CExploreBottomLayer3 : public CGameBaseLayer {
public:
    static CExploreBottomLayer3* create() { return eng::createAutoreleased<CExploreBottomLayer3>(); }
    CExploreBottomLayer3();
    ~CExploreBottomLayer3() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // "%02d:%02d:%02d": with `clock` the local time of day of `seconds` since the epoch, else a
    // duration whose hours are not limited.
    static std::string getTime(long long seconds, bool clock);
    static void CreateRichElementText(eng::ui::RichText* text, int& tag, bool lineEnd, const eng::Color3B& colour,
                                      const std::string& words);
    void ShowLog();
    void ShowItemInfo();
    // Adds one find to the sums: kind 0 skipped, the same kind and id summed (clamped), else new.
    void SelectBoxItem(const GameNet::SBoxDropItemInfo& find);
    void BtnCollect();

    int shownLogLines() const { return m_iLogLines; }
    const std::vector<GameNet::SBoxDropItemInfo>& finds() const { return m_Finds; }
    eng::ui::RichText* richText() const { return m_pRichText; }
    eng::ui::Widget* find(const std::string& path) const;

private:
    eng::ui::RichText* m_pRichText = nullptr;  // child of the log strip
    int m_iLogLines = 0;                       // log lines the strips were built from
    std::vector<GameNet::SBoxDropItemInfo> m_Finds;
};

// The finish reply's finds (the drop list), five a row; OK clears them and opens the entry.
class CExploreRewardLayer : public CFilterLayer {
public:
    static CExploreRewardLayer* create() { return eng::createAutoreleased<CExploreRewardLayer>(); }
    CExploreRewardLayer();
    ~CExploreRewardLayer() override;
    bool init() override;
    void ShowReward();
    void BtnOk();
    eng::ui::Widget* find(const std::string& path) const;
};

// The finish reply's box: a new one on the second overlay node.
CExploreRewardLayer* OpenExploreRewardLayer();

// The text of a name-bearing log line (kinds 5 and 7): the bytes inside the record's finds,
// ended there, up to their valid UTF-8 prefix.
std::string TreasureLogName(const GameNet::_STreasuryEventLog& log);

}  // namespace Dunmarrow
