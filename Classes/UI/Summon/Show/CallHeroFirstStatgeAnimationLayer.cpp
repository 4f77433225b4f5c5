/*
 * Plays the awards of a summon as cards that fly from one point to their slots, one after the
 * other. InitShowData copies the awards into m_entries and starts the first card partway through
 * an opening effect. From there CreateEquipImagePic flies a card, EquipPicMoveEndCallBack labels
 * it on landing and ContinueShowPic starts the next, with m_iNextIndex as their shared position. A
 * hero halts this chain for its preview until ContinueShowPic is called again. A non-empty
 * m_entries means the show is still running and blocks the closing tap.
 */
#include "UI/Summon/Show/CallHeroFirstStatgeAnimationLayer.h"

#include "Core/TextUtil.h"
#include "Data/doc/GameDataManager.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/RewardTable.h"
#include "UI/Summon/Show/CallOnePreviewLayer.h"
#include "UI/Summon/Show/SummonShowLayouts.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CCallHeroFirstStatgeAnimationLayer* _pCallFirstStatgeAnimationInstance = nullptr;

// Both the opening effect and the cards begin here; a card's path is its slot minus this point.
const eng::Vec2 CCallHeroFirstStatgeAnimationLayer::kStart(375, 869);
// Two rows of five, 150 apart across and 203 apart down, filled in the order of the awards.
const eng::Vec2 CCallHeroFirstStatgeAnimationLayer::kSlotPoints[kSlots] = {
    {92, 627}, {242, 627}, {392, 627}, {542, 627}, {692, 627},
    {92, 424}, {242, 424}, {392, 424}, {542, 424}, {692, 424},
};
const eng::Color3B CCallHeroFirstStatgeAnimationLayer::kHeroNameColor(201, 0, 255);
const eng::Color3B CCallHeroFirstStatgeAnimationLayer::kNewHeroNameColor(107, 107, 107);

namespace {

// The delayed start is scheduled under this name so that a restarted show can cancel it.
constexpr const char kStartKey[] = "ShowEquipPicMoveMent";
constexpr int kOwnLoop = -1;
constexpr float kLabelFontSize = 25;
const eng::Vec2 kNamePlace(0, -75);
const eng::Vec2 kCountPlace(35, -35);

// The label becomes a child of the card, so place is relative to the card and not to the screen.
eng::ui::Label* cardLabel(eng::ui::ImageView* card, const eng::Vec2& place) {
    eng::ui::Label* label = eng::ui::Label::create();
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(place);
    label->setFontSize(kLabelFontSize);
    card->addChild(label);
    return label;
}

// Building a std::string from a null pointer is undefined, so a row without a name gives an empty
// text.
const char* nameOf(const char* text) { return text ? text : ""; }

}  // namespace

// The result of create() is not needed, because the constructor enters the new layer in the
// instance pointer.
CCallHeroFirstStatgeAnimationLayer* CCallHeroFirstStatgeAnimationLayer::ShareCallFirstStatgeAnimationInstance() {
    if (!_pCallFirstStatgeAnimationInstance) create();
    return _pCallFirstStatgeAnimationInstance;
}

CCallHeroFirstStatgeAnimationLayer::CCallHeroFirstStatgeAnimationLayer() {
    DM_CLAIM_INSTANCE(_pCallFirstStatgeAnimationInstance, CCallHeroFirstStatgeAnimationLayer);
}

CCallHeroFirstStatgeAnimationLayer::~CCallHeroFirstStatgeAnimationLayer() {
    DM_DROP_INSTANCE(_pCallFirstStatgeAnimationInstance, CCallHeroFirstStatgeAnimationLayer);
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kOpenEffect);
}

bool CCallHeroFirstStatgeAnimationLayer::init() {
    if (!initializeLayerFromJsonFile(CallAnimationLayout::kFile)) return false;
    setTouchPriority(kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void CCallHeroFirstStatgeAnimationLayer::onExit() {
    // A show cut short (the per-login release) must not leave the preview waiting on it.
    leaveInstance(_pCallFirstStatgeAnimationInstance, this);
    CGameBaseLayer::onExit();
}

// Claiming each touch, together with the swallowing set in init, keeps taps from reaching the
// layers below while the show is up.
bool CCallHeroFirstStatgeAnimationLayer::onTouchBegan(eng::Touch*) { return true; }

void CCallHeroFirstStatgeAnimationLayer::onTouchEnded(eng::Touch*) {
    // Taps are ignored until ContinueShowPic has emptied the list after the last card.
    if (!m_entries.empty()) return;
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);  // the overlay node held it: only free calls follow
    OpenSameGuidesStep(35, 36, 0);
}

// Works for a fresh layer and for one already on screen, which is why it attaches itself only when
// it has no parent. An empty list shows no card: CreateEquipImagePic stops at its range test, and
// the next tap closes the layer.
void CCallHeroFirstStatgeAnimationLayer::InitShowData(const std::vector<GameNet::SNetDropLottery>& awards) {
    if (!getParent()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(this);
    EventSystem::Sound::playEffect(kOpenSound);
    // A show started again drops the cards, the effect and the pending start of the last one.
    unschedule(kStartKey);
    if (m_pLayoutRoot) {
        for (int i = 0; i < kSlots; ++i) m_pLayoutRoot->removeChildByTag(kCardTagBase + i);  // at most ten are made
        m_pLayoutRoot->removeChildByTag(kOpenEffectTag);
    }
    m_entries.clear();
    for (const GameNet::SNetDropLottery& award : awards) {
        SDropLottery entry;
        entry.byKind = award.sAward.byKind;
        entry.dwCount = award.sAward.dwCount;
        entry.byAlreadyOwned = award.byAlreadyOwned;
        // Without game data, or for an id or kind without a row, the pointers stay null. Such an
        // entry is still shown as a card with its count, so the later steps test the pointer
        // before use.
        if (GGameDataMgr) {
            const int id = award.sAward.wId;
            switch (entry.byKind) {
                case kDropHero:
                // Souls are looked up in the hero table and equipment debris in the equipment
                // table, so both carry the id of the whole thing.
                case kDropHeroSoul:
                    entry.hero = GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(id));
                    break;
                case kDropEquip:
                case kDropEquipDebris:
                    entry.equip = GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(id);
                    break;
                case kDropItem:
                    entry.item = GGameDataMgr->m_ItemBaseData.GetItemBaseByID(id);
                    break;
                default:
                    break;
            }
        }
        m_entries.push_back(entry);
    }
    // The ten-slot layout needs exactly kSlots awards. With any other number the first card flies
    // to the centre slot and the show ends after it.
    m_bTen = m_entries.size() == kSlots;
    m_iNextIndex = 0;
    m_bHeroShown = false;

    eng::Armature* effect = nullptr;
    if (GGameDataMgr && m_pLayoutRoot)
        effect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kOpenEffect, kStart, kOwnLoop, 1.0f, 0);
    if (!effect) {
        // Nothing to wait for: the first card starts at once.
        m_fFirstDelay = 0;
        ShowEquipPicMoveMent(0);
        return;
    }
    // Removed by an action, not inside the armature's own event.
    effect->setMovementEventCallFunc([](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            armature->runAction(eng::RemoveSelf::create(true));
    });
    // Tagged so that a restart can remove an effect that is still playing.
    m_pLayoutRoot->addNode(effect, 0, kOpenEffectTag);
    // A share of the effect's own length, so the first card keeps in step if the effect becomes
    // longer or shorter.
    m_fFirstDelay = kFirstCardShare * effect->getTotalTime();
    scheduleOnce(kStartKey, [this](float dt) { ShowEquipPicMoveMent(dt); }, m_fFirstDelay);
}

void CCallHeroFirstStatgeAnimationLayer::ShowEquipPicMoveMent(float) {
    m_bHeroShown = false;
    CreateEquipImagePic();
}

// Null without a layout or when no card with that tag exists; the caller then skips the labels but
// still moves the show on.
eng::ui::ImageView* CCallHeroFirstStatgeAnimationLayer::GetCard(int i) const {
    return m_pLayoutRoot ? dynamic_cast<eng::ui::ImageView*>(m_pLayoutRoot->getChildByTag(kCardTagBase + i)) : nullptr;
}

void CCallHeroFirstStatgeAnimationLayer::CreateEquipImagePic() {
    // The index stays on this card during its flight; the landing callback reads the same value
    // and only then advances it.
    const int i = m_iNextIndex;
    if (!m_pLayoutRoot || i < 0 || i >= static_cast<int>(m_entries.size())) return;
    const SDropLottery& entry = m_entries[static_cast<size_t>(i)];
    eng::ui::ImageView* card = eng::ui::ImageView::create();
    // Used when no row is found, so the card still gets a frame and flies without a picture.
    int quality = 1;
    switch (entry.byKind) {
        case kDropHero:
        case kDropHeroSoul:
            if (entry.hero) {
                card->loadTexture(sprintf_sp(RewardTable::kHeroPicFormat, entry.hero->iPicId));
                quality = entry.byKind == kDropHero ? RewardTable::kHeroQuality : RewardTable::kHeroSoulQuality;
            }
            break;
        case kDropEquip:
        case kDropEquipDebris:
            if (entry.equip) {
                card->loadTexture(sprintf_sp(RewardTable::kEquipPicFormat, entry.equip->GetPicId()));
                quality = entry.equip->GetQuality();
            }
            break;
        case kDropItem:
            if (entry.item) {
                card->loadTexture(sprintf_sp(RewardTable::kItemPicFormat, entry.item->GetPicId()));
                quality = entry.item->GetQuality();
            }
            break;
        default:
            break;
    }
    AddQualityPic(card, quality);
    card->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    card->setPosition(kStart);
    card->setScale(0.1f);
    const float d = m_bTen ? kTenDrawSeconds : kOneDrawSeconds;
    const eng::Vec2 target = kSlotPoints[m_bTen ? i : kCentreSlot];
    // Growing, one full turn and the move run together for d seconds, and the landing callback
    // follows once they are done. The move is relative: slot 0 at (92, 627) from (375, 869) gives
    // (-283, -242).
    card->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(d, 1.0f), eng::RotateBy::create(d, 360.0f),
                           eng::MoveBy::create(d, eng::Vec2(target.x - kStart.x, target.y - kStart.y))),
        eng::CallFunc::create([this] { EquipPicMoveEndCallBack(); })));
    m_pLayoutRoot->addChild(card, 0, kCardTagBase + i);
}

// Runs as each card lands. It must end in either the preview or ContinueShowPic, or the show would
// stop with m_entries filled and the layer could not be tapped away.
void CCallHeroFirstStatgeAnimationLayer::EquipPicMoveEndCallBack() {
    const int i = m_iNextIndex;
    if (i < 0 || i >= static_cast<int>(m_entries.size())) return;
    const SDropLottery& entry = m_entries[static_cast<size_t>(i)];
    eng::ui::ImageView* card = GetCard(i);
    if (card) {
        eng::ui::Label* name = cardLabel(card, kNamePlace);
        eng::ui::Label* count = cardLabel(card, kCountPlace);
        count->setText(sprintf_sp("%u", entry.dwCount));
        if (entry.byKind == kDropEquipDebris) AddPicSoulType(card, kDropEquipDebris);
        switch (entry.byKind) {
            case kDropHero:
            case kDropHeroSoul:
                if (!entry.hero) break;
                name->setText(nameOf(entry.hero->szName));
                name->setColor(kHeroNameColor);
                if (entry.byKind == kDropHeroSoul) {
                    AddPicSoulType(card, kDropHeroSoul);
                } else if (entry.byAlreadyOwned) {
                    // A duplicate hero arrives as its souls.
                    count->setText(sprintf_sp("%d", entry.hero->iSouls));
                    AddPicSoulType(card, kDropHeroSoul);
                } else {
                    // Overrides the hero colour set a few lines up, so a hero owned for the first
                    // time stands apart from souls and duplicates.
                    name->setColor(kNewHeroNameColor);
                }
                break;
            case kDropEquip:
            case kDropEquipDebris:
                if (!entry.equip) break;
                name->setText(nameOf(entry.equip->szName));
                name->setColor(GetQualityColor(entry.equip->GetQuality()));
                break;
            case kDropItem:
                if (!entry.item) break;
                name->setText(nameOf(entry.item->szName));
                name->setColor(GetQualityColor(entry.item->GetQuality()));
                break;
            default:
                break;
        }
    }
    // A hero without a row has nothing to preview.
    if (entry.byKind == kDropHero && entry.hero) m_bHeroShown = true;
    // Advanced before the preview opens, so that ContinueShowPic goes on with the next card and
    // does not repeat this one.
    ++m_iNextIndex;
    if (m_bHeroShown) {
        if (CCallOnePreviewLayer* preview = CCallOnePreviewLayer::ShareCallShowInstance()) {
            preview->updateCallHeroInfo(entry.hero, entry.byAlreadyOwned != 0);
            // The chain rests here until ContinueShowPic is called again. Without a preview layer
            // the code falls through and the show goes on by itself.
            return;
        }
    }
    ContinueShowPic();
}

void CCallHeroFirstStatgeAnimationLayer::ContinueShowPic() {
    m_bHeroShown = false;
    // After the tenth landing the index is 10, so both limits fail and the show ends; a single
    // draw ends after its one card because m_bTen is false.
    if (m_bTen && m_iNextIndex <= kSlots - 1 && m_iNextIndex < static_cast<int>(m_entries.size())) {
        CreateEquipImagePic();
        return;
    }
    // Marks the show as finished: from now on onTouchEnded closes the layer. The cards stay
    // visible, as they belong to the layout and not to this list.
    m_entries.clear();
}

}  // namespace Dunmarrow
