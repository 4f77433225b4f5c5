/*
 * Shows a list of awards page by page, the slots appearing one after another, and accepts OK only
 * when the page is complete. SetItemInfo stores the list and starts the first page;
 * BeginShowItemPic fills the slots and gives each a delayed NextPageFunc, and the last of these
 * schedules SetBtnFuncEnable. OK then starts the next page or, after the last one, removes the
 * layer and opens the hero preview if the list held heroes.
 */
#include "UI/Home/DropItemFlyLayer.h"

#include <algorithm>
#include <climits>

#include "Data/doc/GameDataManager.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Home/HomePopups.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {

CDropItemFlyLayer* g_pDropItemFlyLayer = nullptr;

namespace {

constexpr const char* kSlotPaths[CDropItemFlyLayer::kSlots] = {DropFlyLayout::kSlot1, DropFlyLayout::kSlot2,
                                                              DropFlyLayout::kSlot3, DropFlyLayout::kSlot4};
constexpr const char kEnableKey[] = "SetBtnFuncEnable";
constexpr int kEffectZ = 100;
constexpr int kEffectLoop = -1;  // the effect's own loop setting

// A slot keeps nothing of an earlier award: an award the tables lack leaves it empty.
void clearSlot(eng::ui::ImageView* slot) {
    // A pending appear action of the page before would otherwise show the emptied slot and could
    // enable OK too early.
    slot->stopAllActions();
    slot->loadTexture("");
    for (int tag : {kGiftFrameTag, kGiftNameTag, kGiftCountTag, kSoulTypeTag}) {
        if (eng::Node* child = slot->getChildByTag(tag)) slot->removeChild(child, true);
    }
    slot->setVisible(false);
}

}  // namespace

CDropItemFlyLayer::CDropItemFlyLayer() { DM_CLAIM_INSTANCE(g_pDropItemFlyLayer, CDropItemFlyLayer); }

CDropItemFlyLayer::~CDropItemFlyLayer() {
    DM_DROP_INSTANCE(g_pDropItemFlyLayer, CDropItemFlyLayer);
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kEffect);
}

bool CDropItemFlyLayer::init() {
    if (!initializeLayerFromJsonFile(DropFlyLayout::kFile, kPriority)) return false;
    for (int i = 0; i < kSlots; ++i)
        m_pSlots[i] = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(m_pLayoutRoot, kSlotPaths[i]));
    HomePopupUi::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, DropFlyLayout::kOkBtn), [this] { OkBtn(); });
    return true;
}

void CDropItemFlyLayer::onExit() {
    leaveInstance(g_pDropItemFlyLayer, this);
    CFilterLayer::onExit();
}

void CDropItemFlyLayer::ShowAnimationLingQu() {
    if (!GGameDataMgr || !m_pLayoutRoot) return;
    eng::Armature* effect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
        kEffect, eng::Vec2(384, 640), kEffectLoop, 1.0f, 0);
    // Without the effect the awards still appear, as SetItemInfo carries on.
    if (!effect) return;
    // Removed by an action, not inside the armature's own event.
    effect->setMovementEventCallFunc([](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            armature->runAction(eng::RemoveSelf::create(true));
    });
    m_pLayoutRoot->addNode(effect, kEffectZ);
}

void CDropItemFlyLayer::SetItemInfo(const std::vector<GameNet::SShowRaiseHero>& awards) {
    ShowAnimationLingQu();
    m_entries = awards;
    m_heroes.clear();
    for (const GameNet::SShowRaiseHero& entry : m_entries)
        if (entry.byKind == GameNet::EDIT_HERO) m_heroes.push_back(entry);
    // Rounded up: with 4 slots, 9 awards give (9 + 3) / 4 = 3 pages, and an empty list gives 0.
    m_iPageCount = static_cast<int32_t>((m_entries.size() + kSlots - 1) / kSlots);
    m_iShowPage = 0;
    BeginShowItemPic();
}

void CDropItemFlyLayer::BeginShowItemPic() {
    // A page started again (a new list) drops the old page's pending steps.
    unschedule(kEnableKey);
    m_bOkEnable = 0;
    // Pages count from 1. SetItemInfo leaves 0 here and OkBtn the finished page, so both get the
    // next page by calling this method.
    ++m_iShowPage;
    const size_t first = static_cast<size_t>(m_iShowPage - 1) * kSlots;
    // On page 3 of 9 awards with 4 slots, first is 8 and one award is shown. For an empty list 0 <
    // 0 fails and shown is 0.
    const int shown = first < m_entries.size() ? static_cast<int>(std::min<size_t>(kSlots, m_entries.size() - first)) : 0;

    // Clears the unused slots too, because this page may hold fewer awards than the one before.
    for (eng::ui::ImageView* slot : m_pSlots)
        if (slot) clearSlot(slot);
    SetQualityStarPosition(m_pSlots, shown, 0, kSlotStep, kSlots);
    std::vector<float> xs;
    GetXPosition(xs, shown, 0, kSlotStep, kSlots);
    for (int i = 0; i < shown && i < static_cast<int>(xs.size()); ++i) {
        eng::ui::ImageView* slot = m_pSlots[i];
        if (!slot) continue;
        const GameNet::SShowRaiseHero& entry = m_entries[first + static_cast<size_t>(i)];
        slot->setPositionX(xs[static_cast<size_t>(i)]);
        // Capped because the count is passed on as an int, where a larger value could turn
        // negative.
        const int count = static_cast<int>(std::min<uint32_t>(entry.dwCount, INT_MAX));
        ShowGiftImage(slot, entry.byKind, entry.wId, count, eng::Color3B(255, 255, 255));
        // The picture is prepared now but stays hidden until NextPageFunc shows the slot.
        slot->setVisible(false);
        const bool last = i == shown - 1;
        // The third slot waits kFirstDelay plus twice kNextDelay. The action runs on the slot
        // itself, which lets clearSlot cancel it.
        slot->runAction(eng::Sequence::create(eng::DelayTime::create(kFirstDelay + kNextDelay * static_cast<float>(i)),
                                              eng::CallFunc::create([this, slot, last] { NextPageFunc(slot, last); })));
    }
    // Nothing to wait for: an empty page takes OK at once.
    if (shown == 0) m_bOkEnable = 1;
}

void CDropItemFlyLayer::NextPageFunc(eng::ui::ImageView* slot, bool last) {
    if (slot) slot->setVisible(true);
    // Only the last slot starts the wait for OK, under a key by which BeginShowItemPic can cancel
    // it.
    if (last) scheduleOnce(kEnableKey, [this](float dt) { SetBtnFuncEnable(dt); }, kOkDelay);
}

void CDropItemFlyLayer::SetBtnFuncEnable(float) { m_bOkEnable = 1; }

void CDropItemFlyLayer::OkBtn() {
    // Presses while a page is still appearing are ignored, on the last page too.
    if (!m_bOkEnable) return;
    if (m_iShowPage < m_iPageCount) {
        BeginShowItemPic();
        return;
    }
    // Copied out first, because m_heroes goes with the layer when it is destroyed.
    const std::vector<GameNet::SShowRaiseHero> heroes = m_heroes;
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    if (!heroes.empty()) OpenPopup(kHeroPreviewDoor, heroes);
}

void ShowDropItemFlyLayer(const std::vector<GameNet::SShowRaiseHero>& awards) {
    EventSystem::Sound::playEffect(CDropItemFlyLayer::kSound);
    // A layer already open is used again: the new list replaces the old one from its first page,
    // and no second layer is stacked on top.
    if (!g_pDropItemFlyLayer) {
        CDropItemFlyLayer* layer = CDropItemFlyLayer::create();
        if (!layer) return;
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    }
    // The constructor sets the global, so this line serves a new layer and a reused one alike.
    if (g_pDropItemFlyLayer) g_pDropItemFlyLayer->SetItemInfo(awards);
}

}  // namespace Dunmarrow
