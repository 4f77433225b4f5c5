/*
 * Shows a player's deck of heroes in a pop-up opened from a ranking, the friend list or an
 * alliance. Each show function rejects a null record and passes a fill step to openNew, which
 * creates the pop-up, fills it and hangs it on the root scene, unless one is already open. A
 * ranking record is first turned into a friend record, and all three kinds end in FillCommon. That
 * method relies on the picture and plus label which init puts into every slot, so filling must
 * come after init.
 */
#include "UI/Competition/DeckHeroesLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "Core/CharSet.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/RoleRecords.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Competition/CompetitionLayouts.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/SettingLayers.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Competition {

namespace {

CDeckHeroesLayer* s_pDeckHeroesLayer = nullptr;

constexpr int kClickSound = 2;
// Look 2 gives picture 7, which headPicture turns into m_a_0007.png.
constexpr int kLookPictureBase = 5;  // a role's own picture number is its look + 5
constexpr float kPlusAt = 40;
inline constexpr const char kHeadFormat[] = "json/texture/monster/a/m_a_%04d.png";

// A widget absent from the layout is skipped, so callers need not test what they looked up.
void onEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

std::string headPicture(int picture) {
    // A path with a four-digit number takes 35 characters, and even the longest int fits in 64.
    char path[64];
    std::snprintf(path, sizeof path, kHeadFormat, picture);
    return path;
}

void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(root, path)) label->setText(text);
}

eng::ui::Widget* slotOf(eng::ui::Widget* root, int slot) {
    return LoginLayouts::FindWidget(root, std::string(DeckHeroesLayout::kDeckPanel) + "/" + std::to_string(slot));
}

}  // namespace

CDeckHeroesLayer* DeckHeroesLayer() { return s_pDeckHeroesLayer; }

CDeckHeroesLayer::CDeckHeroesLayer() {
    DM_CLAIM_INSTANCE(s_pDeckHeroesLayer, CDeckHeroesLayer);
    g_pDeckHeroesLayer = this;
}

CDeckHeroesLayer::~CDeckHeroesLayer() {
    DM_DROP_INSTANCE(s_pDeckHeroesLayer, CDeckHeroesLayer);
    // Covers a pop-up that is destroyed without ever having entered the scene; otherwise onExit
    // has given the pointer up already.
    if (g_pDeckHeroesLayer == this) g_pDeckHeroesLayer = nullptr;
}

bool CDeckHeroesLayer::init() {
    using namespace DeckHeroesLayout;
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        eng::ui::Widget* at = slotOf(m_pLayoutRoot, slot);
        if (!at) continue;
        // The picture and the plus label start hidden and carry fixed tags, by which FillCommon
        // finds them again.
        if (auto* picture = eng::ui::ImageView::create()) {
            picture->setVisible(false);
            at->addChild(picture, 0, kSlotPicture);
        }
        if (auto* plus = eng::ui::Label::create()) {
            plus->setPosition(eng::Vec2(kPlusAt, kPlusAt));
            plus->setVisible(false);
            at->addChild(plus, 1, kSlotPlus);
        }
    }
    onEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        // Must stay the last statement: it destroys the pop-up together with the button whose
        // handler is running.
        CloseLayer();
    });
    onEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kDeleteBtn), [this] { OnBtnDelete(); });
    // Hidden until SetFriendRoleInfo asks for it; the other ways of filling keep it hidden.
    ShowDelete(false);
    return true;
}

void CDeckHeroesLayer::onExit() {
    // Both pointers are given up on leaving the scene, ahead of the destructor, since openNew
    // refuses to open a pop-up while s_pDeckHeroesLayer is set.
    leaveInstance(s_pDeckHeroesLayer, this);
    leaveInstance(g_pDeckHeroesLayer, static_cast<IDeckHeroesLayer*>(this));
    CFilterLayer::onExit();
}

void CDeckHeroesLayer::CloseLayer() {
    // Only the overlay node holds the pop-up: this removal destroys it, so nothing may follow.
    removeFromParentAndCleanup(true);
}

void CDeckHeroesLayer::OnBtnDelete() {
    EventSystem::Sound::playEffect(kClickSound);
    OpenDeleteFriendTipsLayer(m_qwFriendId);  // the pop-up stays open under the confirmation
}

void CDeckHeroesLayer::ShowDelete(bool show) {
    if (eng::ui::Widget* button = LoginLayouts::FindWidget(m_pLayoutRoot, DeckHeroesLayout::kDeleteBtn)) {
        button->setVisible(show);
        // Visibility and touch are switched together, so the button takes touches only while it
        // can be seen.
        button->setTouchEnabled(show);
    }
}

void CDeckHeroesLayer::SetFriendRoleInfo(const GameNet::SSCFriendData* record, int battleValue, bool showDelete) {
    if (!record) return;
    ShowDelete(showDelete);
    // Kept for OnBtnDelete, which passes it to the confirmation.
    m_qwFriendId = record->qwRoleId;
    FillCommon(record->szName, sizeof record->szName, record->byGender, record->wLevel, record->sDeck, battleValue);
}

void CDeckHeroesLayer::SetAllianceMemberInfo(const GameNet::SSAllianceMemberData* member, int battleValue) {
    if (!member) return;
    // A member's id is not stored, so the delete button, which would use m_qwFriendId, has to be
    // hidden here.
    ShowDelete(false);
    const GameNet::SSAllianceApplicantData& base = member->sBase;
    FillCommon(base.szName, sizeof base.szName, base.byGender, base.wLevel, base.sDeck, battleValue);
}

void CDeckHeroesLayer::initLayerInfo(const GameNet::SRankBaseInfo* record) {
    if (!record) return;
    GameNet::SSCFriendData built;
    // The sum covers every readable entry of the record, also those beyond the 11 slots shown. The
    // built record has role id 0, hence no delete button.
    const int64_t sum = BuildFriendRecord(*record, built);
    SetFriendRoleInfo(&built, ShownBattleValue(sum), false);
}

void CDeckHeroesLayer::FillCommon(const char* name, size_t nameSize, uint8_t look, uint16_t level,
                                  const GameNet::SSDeckEntry* deck, int battleValue) {
    using namespace DeckHeroesLayout;
    const std::string shownName = FieldText(name, nameSize);
    if (auto* head = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, kHead))
        head->loadTexture(headPicture(look + kLookPictureBase));
    setText(m_pLayoutRoot, kName, shownName);
    setText(m_pLayoutRoot, kLevel, std::to_string(level));
    setText(m_pLayoutRoot, kBattleValue, std::to_string(battleValue));

    for (int slot = 1; slot <= kSlots; ++slot) {
        eng::ui::Widget* at = slotOf(m_pLayoutRoot, slot);
        if (!at) continue;
        // The caller's deck must hold at least kSlots entries: slots 1 to 11 read entries 0 to 10.
        const GameNet::SSDeckEntry& entry = deck[slot - 1];
        auto* picture = dynamic_cast<eng::ui::ImageView*>(at->getChildWidgetByTag(kSlotPicture));
        auto* nameLabel = dynamic_cast<eng::ui::Label*>(at->getChildWidgetByTag(kSlotName));
        auto* plus = dynamic_cast<eng::ui::Label*>(at->getChildWidgetByTag(kSlotPlus));
        // Hero id 0 marks an empty slot. Its three widgets are hidden, so nothing from an earlier
        // fill stays visible.
        const bool filled = entry.wHeroId != 0;
        for (eng::ui::Widget* each : {static_cast<eng::ui::Widget*>(picture), static_cast<eng::ui::Widget*>(nameLabel),
                                      static_cast<eng::ui::Widget*>(plus)}) {
            if (each) each->setVisible(filled);
        }
        if (!filled) continue;

        // A hero without evolution, or without a table row for it, is shown with quality 1 and
        // "+0".
        int quality = 1, plusValue = 0;
        if (entry.byEvoTimes > 0 && GGameDataMgr) {
            if (const SEvolutionCoefficientData* row =
                    GGameDataMgr->m_EvolutionCoefficientData.GetEvolutionCoefficientData(entry.byEvoTimes)) {
                quality = row->iQuality;
                plusValue = row->iShowLevel;
            }
        }
        if (quality < 1 || quality > 6) quality = 1;  // a table value beyond the six colours
        const eng::Color3B colour = GetQualityColor(quality);

        const SHeroBaseData* base = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(entry.wHeroId) : nullptr;
        if (base) {
            // The main role's hero stands for the player, so it takes the same picture as the head
            // and the player's own name; other heroes use their table entry.
            const bool mainRole = base->IsMainRoleHeroId();
            if (picture) picture->loadTexture(headPicture(mainRole ? look + kLookPictureBase : base->iPicId));
            if (nameLabel) {
                nameLabel->setText(mainRole ? shownName : (base->szName ? base->szName : ""));
                nameLabel->setColor(colour);
            }
            AddQualityPic(picture, quality);
        }
        if (plus) {
            plus->setText("+" + std::to_string(plusValue));
            plus->setColor(colour);
        }
    }
}

int64_t BuildFriendRecord(const GameNet::SRankBaseInfo& record, GameNet::SSCFriendData& out) {
    // Clears the whole record first: unused slots get hero id 0, and the name is zero-filled.
    out = GameNet::SSCFriendData();
    out.qwRoleId = 0;
    const std::string name = FieldText(record.szName, sizeof record.szName);
    // The name is cut to leave one byte free, which stays zero from the clearing above and ends
    // the string; the cut length is worked out for UTF-8 so that no character is split.
    const size_t kept = Utf8CutLength(name.data(), name.size(), sizeof out.szName - 1);
    std::memcpy(out.szName, name.data(), kept);
    out.byGender = record.cSex;
    out.wLevel = record.wLevel;
    // 64 bits wide, because several large battle values together can exceed an int.
    int64_t sum = 0;
    for (int i = 0; i < GameNet::SRankHeroEntry::kCount; ++i) {
        GameNet::SRankHeroEntry entry;
        // A skipped entry leaves its slot empty; later heroes keep their own positions instead of
        // moving up.
        if (!GameNet::ReadRankHeroEntry(record, i, entry)) continue;
        sum += entry.dwBattleValue;
        // Entries past the 11 slots still count in the sum but have nowhere to be shown.
        if (i < DeckHeroesLayout::kSlots) {
            out.sDeck[i].wHeroId = entry.wHeroId;
            out.sDeck[i].byEvoTimes = entry.byEvoTimes;
            out.sDeck[i].iBattleVal = ShownBattleValue(entry.dwBattleValue);
        }
    }
    return sum;
}

// Larger values stop at INT_MAX instead of turning negative in the cast: 3000000000 becomes
// 2147483647.
int ShownBattleValue(int64_t value) { return static_cast<int>(std::min<int64_t>(value, INT_MAX)); }

namespace {

// Creates the pop-up and fills it before it joins its overlay node; null while one is open.
CDeckHeroesLayer* openNew(const std::function<void(CDeckHeroesLayer*)>& fill, bool firstNode) {
    // A second request is dropped; the open pop-up keeps its content.
    if (s_pDeckHeroesLayer) return nullptr;
    CDeckHeroesLayer* layer = CDeckHeroesLayer::create();
    if (!layer) return nullptr;
    fill(layer);
    Game::CRootScene* scene = Game::CRootScene::sharedRootScene();
    // The alliance view goes to the first overlay node, the ranking and friend views to the
    // second.
    if (firstNode) scene->Add1stNodeChild(layer);
    else scene->Add2ndNodeChild(layer);
    return layer;
}

}  // namespace

void showCompetitionDeckHeroesInfo(const GameNet::SRankBaseInfo* record) {
    if (!record) return;
    openNew([record](CDeckHeroesLayer* layer) { layer->initLayerInfo(record); }, false);
}

void showFriendDeckHeroesInfo(const GameNet::SSCFriendData* record, int battleValue, bool showDelete) {
    if (!record) return;
    // Capturing by reference is enough, since openNew runs the fill step before it returns and
    // does not keep it.
    openNew([&](CDeckHeroesLayer* layer) { layer->SetFriendRoleInfo(record, battleValue, showDelete); }, false);
}

void showAllianceDeckHeroesInfo(const GameNet::SSAllianceMemberData* member, int battleValue) {
    if (!member) return;
    openNew([&](CDeckHeroesLayer* layer) { layer->SetAllianceMemberInfo(member, battleValue); }, true);
}

}  // namespace Competition
}  // namespace Dunmarrow
