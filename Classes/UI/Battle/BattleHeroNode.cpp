/*
 * Sets up one fighter's frame and figure and keeps its bars and movements running over time. Each
 * initialize method first resets the whole object, then stores the index and frame point, attaches
 * the frame and finally creates the figure as its child; later steps read what earlier ones
 * stored. Figures are positioned before showFigure scales them, adds them and starts the breathing
 * movement. Afterwards updateRedHpBar and tickAction advance by the elapsed time passed in, and
 * removeFrame takes the frame off the screen and clears the state.
 */
#include "UI/Battle/BattleHeroNode.h"

#include <cstdio>
#include <string>

#include "Config/GameConfig.h"
#include "System/BattleLayerData.h"
#include "System/BattleOpponent.h"
#include "System/BattleScreen.h"
#include "System/WarFront.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "UI/Battle/BattleWidgets.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {
namespace Battle {

namespace {

constexpr int kSlots = 11;
// Entry 0 is a filler so that slots 1 to 11 index the table directly.
constexpr float kOwnHero[kSlots + 1][2] = {{0, 0},     {386, 420}, {64, 405},  {718, 405}, {64, 170},  {718, 170},
                                           {179, 170}, {603, 170}, {179, 405}, {603, 405}, {294, 170}, {488, 170}};
// Enemy rows: PvP heroes stand 64 points above the monsters of the same slot.
constexpr float kMonster[kSlots + 1][2] = {{0, 0},      {384, 734},  {64, 790},   {718, 790}, {64, 1000}, {718, 1000},
                                           {179, 1000}, {603, 1000}, {179, 790}, {603, 790}, {294, 1000}, {488, 1000}};
constexpr float kPvpEnemyLift = 64.0f;
// The action names by action number: 0 breathing, 1 attack, 2 rage attack, 3 hit.
constexpr const char* kActionNames[] = {"huxi", "gongji", "gongji2", "souji"};

const char* const kHeroTypeBGFile[] = {"none", "json/texture/pic/pic_biankuang_lan2.png",
                                       "json/texture/pic/pic_biankuang_hong2.png",
                                       "json/texture/pic/pic_biankuang_huang2.png"};

// A configured scale of 0 (no configuration read) would shrink the figure to nothing.
float configuredScale(float scale) { return scale > 0 ? scale : 1.0f; }

// The id is padded to four digits: 7 becomes "m_b_0007". The same name is used to create the
// figure and to look up its movement times.
std::string figureName(int picId) {
    char name[32];
    std::snprintf(name, sizeof name, "m_b_%04d", picId);
    return name;
}

}  // namespace

// The sign picks the side and the magnitude the slot: -3 gives (718, 790), or (718, 854) in PvP.
// An index of 0 or beyond 11 either way gives the origin.
eng::Vec2 GetHeroNodePoint(int fighter, bool pvp) {
    if (fighter >= 1 && fighter <= kSlots) return eng::Vec2(kOwnHero[fighter][0], kOwnHero[fighter][1]);
    if (fighter <= -1 && fighter >= -kSlots) {
        const float lift = pvp ? kPvpEnemyLift : 0.0f;
        // Slot 1's PvP position (384, 800) is not the monster's plus the lift.
        if (fighter == -1 && pvp) return eng::Vec2(384, 800);
        return eng::Vec2(kMonster[-fighter][0], kMonster[-fighter][1] + lift);
    }
    return eng::Vec2();
}

eng::Vec2 GetMonsterNodePoint(int slot) {
    if (slot < 1 || slot > kSlots) return eng::Vec2();
    return eng::Vec2(kMonster[slot][0], kMonster[slot][1]);
}

// A race outside 0 to 3 falls back to entry 0, whose text "none" is not a picture path.
const char* HeroTypeBGFile(int race) { return kHeroTypeBGFile[(race >= 0 && race <= 3) ? race : 0]; }

// Assigning a fresh object resets every member to its default. It only forgets the pointers and
// leaves the widgets in the scene, so a frame still on screen has to be removed separately.
void CBattleHeroNode::initializeHeroNode() { *this = CBattleHeroNode(); }

// Needs a non-null frame, and m_iFighter and m_FramePoint already set. A bar that is missing or of
// another type becomes null, and the bar setters then skip it.
void CBattleHeroNode::attachFrame(eng::ui::ImageView* frame, eng::Node* layout, int z) {
    m_pFrame = frame;
    m_pHpBar = dynamic_cast<eng::ui::LoadingBar*>(frame->getChildByTag(6));
    m_pEnergyBar = dynamic_cast<eng::ui::LoadingBar*>(frame->getChildByTag(7));
    m_pRedBar = dynamic_cast<eng::ui::LoadingBar*>(frame->getChildByTag(5));
    frame->setPosition(m_FramePoint);
    // Adding 1000 keeps the tags of both sides positive and distinct: -11 gives 989 and 11 gives
    // 1011.
    if (layout) layout->addChild(frame, z, m_iFighter + 1000);
}

eng::Armature* CBattleHeroNode::createFigure(int picId, const eng::Vec2& anchor) {
    const std::string name = figureName(picId);
    // Data is looked up before creation, so a picture without a loaded armature leaves the fighter
    // with its frame and bars but no figure.
    if (!m_pFrame || !eng::ArmatureDataManager::getInstance()->getArmatureData(name)) return nullptr;
    m_pArmature = eng::Armature::create(name);
    if (!m_pArmature) return nullptr;
    m_pArmature->setAnchorPoint(anchor);
    // This is the unscaled height; users of m_fFigureHeight multiply by the scale themselves.
    m_fFigureHeight = m_pArmature->getContentSize().height;
    return m_pArmature;
}

// Expects a figure and a frame to exist. The stored scale stays positive even when the figure is
// mirrored, so height calculations need no sign handling.
void CBattleHeroNode::showFigure(float scaleV, int z) {
    m_fScaleV = scaleV;
    // An even fighter index faces the other way: only the horizontal scale is negated.
    m_pArmature->setScaleX(m_iFighter % 2 == 0 ? -scaleV : scaleV);
    m_pArmature->setScaleY(scaleV);
    m_pFrame->addChild(m_pArmature, z);
    m_pArmature->getAnimation()->play(kActionNames[0]);
}

void CBattleHeroNode::setHeroArmature(int picId) {
    if (!createFigure(picId, eng::Vec2(0.5f, 0))) return;
    const float scale = configuredScale(g_fHeroScale);
    // The offset is multiplied by the signed scale so that it mirrors with the figure: an offset
    // of 12 at scale 0.8 shifts index 2 by -9.6 and index 3 by +9.6.
    const float sh = m_iFighter % 2 == 0 ? -scale : scale;
    m_pArmature->setPosition(eng::Vec2(m_pArmature->getOffsetPoints().x * sh, 10));
    m_EffectOffset = eng::Vec2(0, m_fFigureHeight * scale * 0.5f);
    showFigure(scale, 1);
}

// The position is zero-based, one less than the slot. A missing mission, manager or group, or a
// position out of range, gives 1 so the monster is still visible.
float CBattleHeroNode::MonsterGroupScale(int position) {
    const SMissionBaseData* mission = Front::g_WarFront.GetMissionData();
    if (!mission || !GGameDataMgr || position < 0 || position >= SMonsterGroupData::kPlaces) return 1.0f;
    const SMonsterGroupData* group =
        GGameDataMgr->m_MonsterGroupData.GetMonsterGroup(mission->GetMonsterGroupId(Front::g_WarFront.GetWaveIndex()));
    return group ? configuredScale(group->aPlaces[position].fScale) : 1.0f;
}

void CBattleHeroNode::setMonsterPostition(int position) {
    // A boss's effects stand below its frame with or without a figure.
    if (m_bBoss) m_EffectOffset = kBossFigureOffset;
    if (!m_pArmature) return;
    const float sv = MonsterGroupScale(position);
    const float sh = m_iFighter % 2 == 0 ? -sv : sv;
    const eng::Vec2 offset = m_pArmature->getOffsetPoints();
    int z = 2;
    if (m_bBoss) {
        // The boss's figure hangs from its frame at the top of the field.
        m_pArmature->setPosition(eng::Vec2(offset.x + kBossFigureOffset.x, offset.y + kBossFigureOffset.y));
        z = 1;
    } else {
        // Unlike the hero's fixed height of 10, the 30-point lift is scaled together with the
        // figure's own offset.
        m_pArmature->setPosition(eng::Vec2(offset.x * sh, sv * (offset.y + 30)));
        m_EffectOffset = eng::Vec2(0, m_fFigureHeight * sv * 0.5f);
    }
    showFigure(sv, z);
}

// Clears the figure's measurements along with the pointer, so getHeroPoint falls back to the frame
// point itself. The frame and its bars stay.
void CBattleHeroNode::removeFigure() {
    if (m_pArmature) m_pArmature->removeFromParentAndCleanup(true);
    m_pArmature = nullptr;
    m_fFigureHeight = 0;
    m_fScaleV = 1;
    m_EffectOffset = eng::Vec2();
}

void CBattleHeroNode::setCaptainArmature(int fighter) {
    if (!m_pFrame) return;
    const int side = fighter > 0 ? 1 : -1;
    // Replaces the stored picture id with the captain's, because movementSeconds uses m_iPicId to
    // find the movement lengths.
    m_iPicId = CBattleLayerData::SharedBattleBaseData()->getCaptainHeroPicId(side);
    if (!createFigure(m_iPicId, eng::Vec2(0.5f, 0))) return;
    const float scale = configuredScale(g_fHeroCaptainScale);
    // An enemy captain of a female opponent stands lower: her figure is drawn taller.
    float y = 30;
    // The own captain keeps 30; an enemy captain gets -60 for gender 1 and 40 otherwise.
    if (side < 0) y = BattleOpponent().gender == 1 ? -60.0f : 40.0f;
    m_pArmature->setPosition(eng::Vec2(m_pArmature->getOffsetPoints().x * scale, y));
    m_EffectOffset = eng::Vec2(0, m_fFigureHeight * scale * 0.5f - (side < 0 ? 30.0f : 0.0f));
    showFigure(scale, 1);
}

void CBattleHeroNode::setCaptainHeadIcon(int picId) {
    if (!m_pFrame) return;
    char file[64];
    std::snprintf(file, sizeof file, "json/texture/monster/a/m_a_%04d.png", picId);
    // An existing icon is given the new texture, so repeated captain changes do not stack icons
    // under the same tag.
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(m_pFrame->getChildByTag(kHeadIconTag))) {
        icon->loadTexture(file);
        return;
    }
    eng::ui::ImageView* icon = eng::ui::ImageView::create(file);
    icon->setPosition(eng::Vec2(-90, 0));
    icon->setScale(0.5f);
    m_pFrame->addChild(icon, 0, kHeadIconTag);
}

void CBattleHeroNode::initializeHeroInfo(int picId, int race, int fighter, eng::Node* layout, bool pvp) {
    // The reset must come first, since it would wipe anything stored before it.
    initializeHeroNode();
    m_iFighter = fighter;
    m_bLive = true;
    m_iPicId = picId;
    m_FramePoint = GetHeroNodePoint(fighter, pvp);
    attachFrame(createHpImage(HeroTypeBGFile(race)), layout, 3);
    // A captain slot shows the captain's figure, whose actions time the rage action.
    if (fighter == 1 || fighter == -1)
        setCaptainArmature(fighter);
    else
        setHeroArmature(m_iPicId);
    setHpBar(100);
    setEneryBar(0);
}

void CBattleHeroNode::initializeBenchHeroInfo(int picId, int race, int fighter, eng::Node* layout, bool pvp) {
    // The old frame carries the same tag, so it is removed before the replacement is attached;
    // otherwise two frames would answer to that tag.
    if (layout) layout->removeChildByTag(fighter + 1000, true);
    initializeHeroInfo(picId, race, fighter, layout, pvp);
}

void CBattleHeroNode::initializeMonsterInfo(int picId, int race, int fighter, int bossSlot, eng::Node* layout) {
    initializeHeroNode();
    m_iFighter = fighter;
    m_bLive = true;
    m_iPicId = picId;
    m_bMonster = true;
    // bossSlot is positive and fighter negative: slot 3 matches fighter -3. A bossSlot of 0 means
    // the wave has no boss.
    m_bBoss = bossSlot != 0 && bossSlot == -fighter;
    m_FramePoint = m_bBoss ? kBossFramePoint : GetMonsterNodePoint(-fighter);
    attachFrame(m_bBoss ? createBossHpImage(HeroTypeBGFile(race)) : createHpImage(HeroTypeBGFile(race)), layout, 2);
    removeBuffTagArmature();
    createFigure(picId, eng::Vec2(0.5f, 0.5f));
    // Converts the enemy index to a zero-based place: -1 becomes 0 and -11 becomes 10.
    setMonsterPostition(-fighter - 1);
    setHpBar(100);
    // The red bar starts level with the HP bar; updateRedHpBar moves it only while it is above the
    // HP percentage.
    m_iRedPercent = 100;
    if (m_pRedBar) m_pRedBar->setPercent(100);
    setEneryBar(0);
}

void CBattleHeroNode::setHpBar(int percent) {
    m_iHpPercent = percent;
    if (m_pHpBar) m_pHpBar->setPercent(static_cast<float>(percent));
}

void CBattleHeroNode::setEneryBar(int percent) {
    if (m_pEnergyBar) m_pEnergyBar->setPercent(static_cast<float>(percent));
}

// The red bar trails the HP bar, closing a third of the gap every 0.3 seconds. With red at 100 and
// HP at 40 it goes to 80, then 67, then 58.
void CBattleHeroNode::updateRedHpBar(float dt) {
    if (!IsLive() || !m_pRedBar || m_iRedPercent <= m_iHpPercent) return;
    m_fRedTimer += dt;
    if (m_fRedTimer < kRedBarStep) return;
    const int step = (m_iRedPercent - m_iHpPercent) / 3;
    // A gap of 1 or 2 divides to 0, so the minimum step of 1 lets the bar reach the HP value.
    m_iRedPercent -= step > 0 ? step : 1;
    m_pRedBar->setPercent(static_cast<float>(m_iRedPercent));
    m_fRedTimer = 0;
}

// Looks up the loaded armature data by picture id, not the live figure, so a length is available
// even when m_pArmature is null.
float CBattleHeroNode::movementSeconds(const char* movement) const {
    const auto data = eng::ArmatureDataManager::getInstance()->getArmatureData(figureName(m_iPicId));
    if (!data) return 0;
    const eng::MovementData* m = data->movement(movement);
    return m ? m->seconds() : 0;
}

float CBattleHeroNode::playArmatureAction(int action, bool pve, bool pvp, bool captain) {
    if (action < 1 || action > 3) return 0;
    if (!FigurePlaysAction(pve, pvp, m_iFighter, captain, m_iCurrentAction)) return 0;
    const float seconds = movementSeconds(kActionNames[action]);
    // The length is checked before any state changes, so a movement the figure lacks leaves the
    // current action running.
    if (seconds <= 0) return 0;
    m_iCurrentAction = action;
    // The countdown runs even without a visible figure, so the action still lasts its time and
    // tickAction ends it.
    m_fActionLeft = seconds;
    if (m_pArmature) m_pArmature->getAnimation()->play(kActionNames[action], 0);
    return seconds;
}

// Counts the action down and returns the figure to breathing at the end. Action 0 has no
// countdown, so an idle node returns at once.
void CBattleHeroNode::tickAction(float dt) {
    if (m_iCurrentAction == 0) return;
    m_fActionLeft -= dt;
    if (m_fActionLeft > 0) return;
    m_iCurrentAction = 0;
    if (m_pArmature) m_pArmature->getAnimation()->play(kActionNames[0]);
}

void CBattleHeroNode::removeFrame() {
    if (m_pFrame) m_pFrame->removeFromParentAndCleanup(true);
    // The reset would set the index to 0; it is saved and restored so the emptied node still knows
    // its slot.
    const int fighter = m_iFighter;
    initializeHeroNode();
    m_iFighter = fighter;
}

// The vertical part is half the scaled figure height, up from the frame or down for a boss. A
// frame at y 170 with height 200 and scale 0.8 gives 250; a boss at 1150 with height 300 and scale
// 1 gives 1000.
eng::Vec2 CBattleHeroNode::getHeroPoint() const {
    const float k = m_bBoss ? -1.0f : 1.0f;
    return eng::Vec2(m_FramePoint.x + m_EffectOffset.x, m_FramePoint.y + k * m_fFigureHeight * m_fScaleV * 0.5f);
}

}  // namespace Battle
}  // namespace Dunmarrow
