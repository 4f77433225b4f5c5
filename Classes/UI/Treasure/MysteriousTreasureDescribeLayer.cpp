/*
 * Shows a treasure box that can be fought for and starts the fight against its guardian. Entering
 * the screen fills it from the table row of the box currently selected in the shared treasure
 * data, so that selection has to be set before the screen opens. The row supplies the description,
 * the challenge rewards and the mission id; the mission id leads through the mission and monster
 * tables to the guardian's picture, and is also what the challenge button hands to the battle
 * layer.
 */
#include "UI/Treasure/MysteriousTreasureDescribeLayer.h"

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Stage/BattleEntry.h"
#include "UI/Treasure/TreasureCommon.h"
#include "UI/Treasure/TreasureLayouts.h"
#include "engine/armature/armature.h"

namespace Dunmarrow {

namespace {
// Bounds the index into aChallengeAward in InitLayer; a row with fewer rewards ends its list with
// kind 0.
constexpr int kMaxChallengeRewards = 3;
}

// Follows mission, monster group 0, then a monster's iPicId. Zero doubles as "no figure", which
// ShowArmature tests. The check for ids of zero or less comes before the cast, since -1 would
// otherwise become a huge unsigned id.
int TreasureGuardianPicture(int missionId) {
    if (!GGameDataMgr || missionId <= 0) return 0;
    const SMissionBaseData* mission = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(missionId));
    if (!mission) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure mission %d has no row: no figure", missionId);
        return 0;
    }
    const SMonsterGroupData* group = GGameDataMgr->m_MonsterGroupData.GetMonsterGroup(mission->GetMonsterGroupId(0));
    if (!group) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure mission %d: its first monster group has no row", missionId);
        return 0;
    }
    // Empty places are skipped, but the first taken one decides the result: with ids 0, 57, 60 the
    // picture is that of 57, and if 57 has no row the answer is 0 without trying 60.
    for (const auto& place : group->aPlaces) {
        if (place.iMonsterId == 0) continue;
        const SMonsterBaseData* monster = GGameDataMgr->m_MonsterBaseData.GetMonsterBaseByID(place.iMonsterId);
        return monster ? monster->iPicId : 0;
    }
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure mission %d: its first monster group is empty", missionId);
    return 0;
}

eng::ui::Widget* CMysteriousTreasureDescribeLayer::find(const std::string& path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CMysteriousTreasureDescribeLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(TreasureDescribeLayout::kFile)) return false;
    OnTouchEnded(find(TreasureDescribeLayout::kChallengeBtn), [this] { BtnChallenge(); });
    OnTouchEnded(find(TreasureDescribeLayout::kExitBtn), [] {
        EventSystem::Sound::playEffect(kTreasureClickSound);
        Game::CRootScene::OpenInterface(Game::UILT_MysteriousTreasure);
    });
    return true;
}

// The content is filled here and not in init, so a layer that is entered again reads the current
// selection.
void CMysteriousTreasureDescribeLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    InitLayer();
}

void CMysteriousTreasureDescribeLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CMysteriousTreasureDescribeLayer::InitLayer() {
    const SMyseriousTreasureBaseData* row = SelectedTreasureRow();
    LoadImage(find(TreasureDescribeLayout::kNamePicture),
              TreasureHeadNamePic(CMyseriousTreasureUIData::getInstance()->getSelectBox()));
    // The strip is emptied before the row is checked, so rewards from an earlier fill neither pile
    // up nor remain when the row is absent.
    auto* strip = dynamic_cast<eng::ui::ScrollView*>(find(TreasureDescribeLayout::kRewardStrip));
    if (strip) strip->removeAllChildren();
    if (!row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure box %d has no table row",
                       CMyseriousTreasureUIData::getInstance()->getSelectBox());
        return;
    }
    SetLabelText(find(TreasureDescribeLayout::kDescription), row->szDescription ? row->szDescription : "");
    for (int i = 0; i < kMaxChallengeRewards; ++i) {
        const SAwardTriple& award = row->aChallengeAward[i];
        // Kind 0 ends the list and is not a gap: kinds 3, 0, 5 show one reward.
        if (award.iKind == 0) break;
        ShowScrollViewInfo(strip, award.iKind, award.iId, award.iCount, i);
    }
    ShowArmature(row->iMissionId);
}

void CMysteriousTreasureDescribeLayer::ShowArmature(int missionId) {
    // One figure at a time: a re-entry replaces the last box's.
    if (m_pArmature) {
        m_pArmature->removeFromParentAndCleanup(true);
        m_pArmature = nullptr;
    }
    const int picture = TreasureGuardianPicture(missionId);
    // The old figure is already gone at this point, so a mission without a picture leaves no
    // guardian on screen.
    if (picture == 0 || !m_pLayoutRoot) return;
    eng::Armature* figure = AddHeroBodyArmature(m_pLayoutRoot, picture, 1.0f, 1);
    if (!figure) return;
    figure->setPosition(eng::Vec2(384, 858));
    m_pArmature = figure;
}

void CMysteriousTreasureDescribeLayer::BtnChallenge() {
    EventSystem::Sound::playEffect(kTreasureClickSound);
    const SMyseriousTreasureBaseData* row = SelectedTreasureRow();
    // Both the table row and a non-negative wire box id are required; without either, the tap just
    // plays its sound and no battle opens.
    if (!row || TreasureWireBoxId(__FUNCTION__) < 0) return;
    Game::OpenInterfaceBattleLayer(static_cast<unsigned>(row->iMissionId), 0, Battle::BPT_Treasure, 0);
}

}  // namespace Dunmarrow
