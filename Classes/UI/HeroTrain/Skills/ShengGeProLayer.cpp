/*
 * Shows the selected hero's level, progress and bonuses, and spends material to raise them by one
 * step or by all steps. SetShengGeInfo works out m_View, and the buttons take their costs from it,
 * so it has to run after each entry and before a press. A press goes through pressed and
 * SendShengGeMsgToServer; once the request is accepted for sending, ReceiveShengGeInfo applies the
 * change to the local hero and bag at once. It then fills the page again, so the next press starts
 * from the new state.
 */
#include "UI/HeroTrain/Skills/ShengGeProLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CShengGeProLayer* g_pShengGeProLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr int kShengGeSound = 38;
constexpr int kAllStepsGuideGroup = 48;
constexpr int kDoneGuideGroup = 49;
constexpr int kDailyTaskShengGe = 13;
constexpr unsigned kTextAtTop = 108;
constexpr unsigned kTextNoMaterial = 109;
constexpr int kEffectZ = 100;
constexpr float kEffectScale = 1.5f;

// A missing widget, or one that is not a label, is passed over without an error.
void setLabel(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

std::string bonusText(float percent) {
    char text[32];
    // The cast cuts the fraction off: 7.9 is shown as +7%.
    std::snprintf(text, sizeof text, "+%d%%", static_cast<int>(percent));
    return text;
}

void tip(unsigned text) { Game::CRootScene::ShowSystemTips(Game::GameString(text)); }

// Without the data manager there are no rows, so SetShengGeInfo looks up no next row.
int shengGeRowCount() { return GGameDataMgr ? GGameDataMgr->m_ShengGeData.GetMaxLevel() : 0; }

bool testConnection() {
    return UiCommon::TestGameConnection();
}

}  // namespace

CShengGeProLayer::CShengGeProLayer() { DM_CLAIM_INSTANCE(g_pShengGeProLayer, CShengGeProLayer); }

CShengGeProLayer::~CShengGeProLayer() { DM_DROP_INSTANCE(g_pShengGeProLayer, CShengGeProLayer); }

bool CShengGeProLayer::init() {
    if (!initializeLayerFromJsonFile(ShengGePageLayout::kFile)) return false;
    OnTouchEnded(find(ShengGePageLayout::kOneStepBtn), [this] { ShengGeBtn(); });
    OnTouchEnded(find(ShengGePageLayout::kAllStepsBtn), [this] { ShengGeAll(); });
    return true;
}

void CShengGeProLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // The old view may belong to another hero, so it is dropped until SetShengGeInfo fills it
    // again.
    m_View = SShengGeView();
    m_byMode = 0;
}

void CShengGeProLayer::onExit() {
    CGameBaseLayer::onExit();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kShengGeEffect);
}

eng::ui::Widget* CShengGeProLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

// Null when the training screen is not open; the callers test for it.
Data::CHero* CShengGeProLayer::selectedHero() const {
    return g_pHeroTrainLayer ? g_pHeroTrainLayer->getSelectHero() : nullptr;
}

// Absent material counts as 0, so a cost of 0 would pass on this number alone. That is why pressed
// also looks for the item itself.
int CShengGeProLayer::ownedMaterial() {
    const Data::CItem* item = Data::g_player.GetBag().getItemInBagById(kMaterialItemId);
    return item ? item->GetPileNum() : 0;
}

void CShengGeProLayer::SetShengGeInfo() {
    using namespace ShengGePageLayout;
    Data::CHero* hero = selectedHero();
    if (!hero) return;
    const int level = hero->GetShengGeLvl();
    // Level 0 has no current row, and its bonuses are shown as +0%.
    const SHeroShengGeData* current = level > 0 ? Data::ShengGeRow(level) : nullptr;
    const int rows = shengGeRowCount();
    // At the last level there is no next row: with 20 rows, level 19 looks up row 20 and level 20
    // gets null.
    const SHeroShengGeData* next = level < rows ? Data::ShengGeRow(level + 1) : nullptr;
    m_View = ShengGeViewOf(level, rows, next, hero->GetShengGeProgress());

    setShown(find(kNextPanel), !m_View.atTop);
    setShown(find(kProgress), !m_View.atTop);
    setShown(find(kProgressBar), !m_View.atTop);
    setShown(find(kMaxMark), m_View.atTop);
    // Stays 0 at the top level or without a next row, whatever the bag holds.
    int owned = 0;
    if (!m_View.atTop) {
        setLabel(find(kNextLevel), std::to_string(level + 1));
        if (m_View.hasNext) {
            char text[32];
            std::snprintf(text, sizeof text, "%d/%d", m_View.progress, m_View.steps);
            setLabel(find(kProgress), text);
            owned = ownedMaterial();
        }
        if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(find(kProgressBar))) bar->setPercent(static_cast<float>(m_View.percent));
    }
    setLabel(find(kOwned), std::to_string(owned));
    setLabel(find(kStepCost), std::to_string(m_View.stepCost));
    setLabel(find(kAllCost), std::to_string(m_View.allCost));
    setLabel(find(kLevel), std::to_string(level));

    // HP, attack, defence: the order has to match the child tags counted up from kBonusFirstTag,
    // and the choice of nextBonus in the loop.
    const float currentBonus[kBonuses] = {current ? current->fHpPercent : 0.f, current ? current->fAttackPercent : 0.f,
                                          current ? current->fDefencePercent : 0.f};
    eng::ui::Widget* currentPanel = find(kCurrentPanel);
    eng::ui::Widget* nextPanel = find(kNextPanel);
    for (int k = 0; k < kBonuses; ++k) {
        if (currentPanel) setLabel(currentPanel->getChildWidgetByTag(kBonusFirstTag + k), bonusText(currentBonus[k]));
        if (!next || !nextPanel) continue;
        const float nextBonus = k == 0 ? next->fHpPercent : k == 1 ? next->fAttackPercent : next->fDefencePercent;
        setLabel(nextPanel->getChildWidgetByTag(kBonusFirstTag + k), bonusText(nextBonus));
    }
}

void CShengGeProLayer::pressed(uint8_t mode, int cost) {
    // Tested before the material, so a hero at the top gets this tip however much material the
    // player owns.
    if (m_View.atTop) {
        tip(kTextAtTop);
        return;
    }
    if (!selectedHero() || !m_View.hasNext || !Data::g_player.GetBag().getItemInBagById(kMaterialItemId) ||
        ownedMaterial() < cost) {
        tip(kTextNoMaterial);
        return;
    }
    SendShengGeMsgToServer(mode);
}

void CShengGeProLayer::ShengGeBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    pressed(0, m_View.stepCost);
}

void CShengGeProLayer::ShengGeAll() {
    EventSystem::Sound::playEffect(kClickSound);
    // The guide moves on before the checks, so a press that only ends in a tip advances it too.
    if (IsTheSameGuideStepIds(kAllStepsGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    pressed(1, m_View.allCost);
}

// Mode 0 is one step and mode 1 all steps. If the connection test or the request fails, the hero
// and the material stay unchanged. The mode is stored before ReceiveShengGeInfo, which reads it.
void CShengGeProLayer::SendShengGeMsgToServer(uint8_t mode) {
    Data::CHero* hero = selectedHero();
    if (!hero || !testConnection()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_GS_HERO_ShengGe(hero->GetUniqueID(), mode == 1))) return;
    m_byMode = mode;
    ReceiveShengGeInfo();
}

void CShengGeProLayer::ReceiveShengGeInfo() {
    Data::CHero* hero = selectedHero();
    if (!hero) return;
    // Worked out from the view and the level before either setter runs. m_View must still describe
    // this hero, as filled before the press.
    const SShengGeChange change = ApplyShengGeMode(m_View, hero->GetShengGeLvl(), m_byMode);
    hero->SetShengGeProgress(change.progress);
    if (change.level != hero->GetShengGeLvl()) hero->SetShengGeLvl(change.level);
    // Looked up again: the pile may have changed since the page was filled. At 0 the model
    // destroys the item.
    if (Data::CItem* item = Data::g_player.GetBag().getItemInBagById(kMaterialItemId)) {
        // Held at 0 before the cast: a pile of 3 less 5 would give -2, which becomes 65534 as a
        // uint16_t.
        const int left = std::max(0, static_cast<int>(item->GetPileNum()) - change.spent);
        item->SetPileNum(static_cast<uint16_t>(left));
    }
    // After the hero and the pile have changed, so that the labels and the next press's costs use
    // the new values.
    SetShengGeInfo();
    ShowShenGeAnimation();
    // Counts one for each request, also when all steps were taken at once.
    CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(kDailyTaskShengGe, 1);
}

void CShengGeProLayer::ShowShenGeAnimation() {
    EventSystem::Sound::playEffect(kShengGeSound);
    eng::Armature* armature =
        m_pLayoutRoot && GGameDataMgr
            ? GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kShengGeEffect, eng::Vec2(384, 640), 0,
                                                                              kEffectScale, 0)
            : nullptr;
    if (!armature) {
        // Without its effect the guide still moves on.
        OpenSameGuidesStep(kDoneGuideGroup, 0);
        return;
    }
    armature->setMovementEventCallFunc([](eng::Armature* a, eng::MovementEventType type, const std::string&) {
        // Other movement events, such as the start, must not remove the effect or advance the
        // guide.
        if (type != eng::MovementEventType::Complete && type != eng::MovementEventType::LoopComplete) return;
        // Removed through an action, since the armature is still inside its own callback here.
        a->runAction(eng::RemoveSelf::create(true));
        OpenSameGuidesStep(kDoneGuideGroup, 0);
    });
    m_pLayoutRoot->addNode(armature, kEffectZ);
}

}  // namespace Dunmarrow
