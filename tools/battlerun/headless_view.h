#pragma once
// The battle screen without pictures: what the screen does for the simulation and nothing more.
// It places fighters, starts attack effects with their cast and hit delays, flies the captain's
// ball, ends the captain's rage action, waits for the death effects before the next wave, keeps
// the full-rage icons (pressing them in full-auto mode), shows QTE marks that the script or the
// mark's own animation settles, drops the QTE gold and hands the battle's end to the battle data.
// Timings come from the armature files (durations 0 without them), random draws from the game's
// one source, so a battle replays bit for bit.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "System/BattleScreen.h"

namespace eng {
class Armature;
}

namespace battlerun {

class HeadlessView : public Dunmarrow::Battle::IBattleScreen {
public:
    HeadlessView();
    ~HeadlessView() override;

    // Clears every fighter, icon, mark and timer (a new battle).
    void reset();
    // The screen's per-frame update: timers, marks, then the full-auto icon presses.
    void update(float dt);

    // ---- the player's moves (script) ----
    // A touch above the icon row: the own captain taps in manual mode.
    void touchTap();
    // Presses own hero `fighter`'s full-rage icon; false when it shows none or it is disabled.
    bool pressIcon(int fighter);
    // Hits hero `fighter`'s shown mark with `grade`; false when no mark is shown or grade is 0.
    bool hitQte(int fighter, int grade);
    void setMode(int mode);
    // The exit box confirmed: only while fighting.
    bool confirmExit();

    // ---- what the runner reads ----
    bool battleEnded() const { return m_bEnded; }
    int endResult() const { return m_iEndResult; }
    bool isLive(int fighter) const;
    bool hasIcon(int fighter) const;
    bool hasMark(int fighter) const;
    int iconCount() const { return static_cast<int>(m_Icons.size()); }
    int qteGold() const { return m_iQteGold; }

    // ---- Battle::IBattleScreen ----
    void playAttackEffect(const Dunmarrow::Event::strAttackEffectEvent& record) override;
    void playAmassedEffect(const Dunmarrow::Event::strAttackAmassedEffectEvent& record) override;
    void initializeHeroImage(int fighter, int picId, int race) override;
    void initializeBenchHeroImage(int fighter, int picId, int race) override;
    void pushBackMaxSkillIcon(int change, int fighter, int icon) override;
    void Tap(const Dunmarrow::Event::strTapEffectUIEvent& record) override;
    void playCaptainRageSkillAction(const Dunmarrow::Event::strCaptainRageSkillActionUIEvent& record) override;
    void heroDead(int fighter) override;
    void monsterDead(const Dunmarrow::Event::strMonsterDeadEvent& record) override;
    void BattleEnd(int result) override;
    void HandleSetHeroIconTouchEnable(int fighter, bool enable) override;
    void HandleQTEEvent(int fighter) override;
    void playSpellcastEffect(Dunmarrow::Battle::strAttackEffectUIEvent& record) override;

private:
    struct Node {
        bool live = false;
        bool boss = false;
        int picture = 0;
        int action = 0;         // 1 or 2 while an attack action plays
        float actionLeft = 0;   // seconds until the action ends
    };
    struct Icon {
        int fighter = 0;
        bool enabled = true;
    };
    struct Mark {
        int fighter = 0;
        int grade = 0;
        eng::Armature* armature = nullptr;  // null without the "qte_01" armature
        bool done = false;
    };
    struct Timer {
        float left = 0;
        int kind = 0;  // see update()
        int fighter = 0;
        Dunmarrow::Event::strCaptainRageSkillActionUIEvent rage;
    };

    Node* node(int fighter);  // null outside both sides
    const Node* findNode(int fighter) const;
    float figureSeconds(int fighter, const char* movement);
    float effectSeconds(int effectId);
    int effectCastType(int effectId);
    bool anyEnemyLive() const;
    void waveEnd();
    void hitMark(Mark& mark, int grade);
    void cleanMark(Mark& mark);
    void onMarkFrame(int fighter, const std::string& name);
    void onMarkEnd(int fighter);
    Mark* findMark(int fighter);
    void qteGoldDrop(int grade);
    void autoPressIcons();
    bool press(int fighter);  // the icon's touch handler

    Node m_Own[12];
    Node m_Enemy[12];
    std::vector<Icon> m_Icons;
    std::vector<std::unique_ptr<Mark>> m_Marks;
    std::vector<Timer> m_Timers;
    std::map<std::string, float> m_Seconds;  // "armature/movement" -> seconds, 0 when absent
    float m_fDebounce = 0;
    int m_iWave = 1;
    int m_iQteGold = 0;
    bool m_bEnded = false;
    int m_iEndResult = 0;
    bool m_bNoFigureNoted = false;
};

}  // namespace battlerun
