/*
 * These helpers serve pop-ups that raise a piece's level, and keep no state of their own: the
 * player, the deck's caller mode and the open screens are read afresh at each call. A pop-up looks
 * its piece up by id, tests the connection before asking for a change, then refreshes the calling
 * screen and shows the effect and fly-up texts. Apart from the parent of a fly label, which must
 * exist, the widgets passed in may be null, and the helper then does nothing.
 */
#include "UI/Equip/Upgrade/EquipUpgradeCommon.h"

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/RewardTable.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/armature/armature.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace EquipUpgrade {

Data::CEquip* PieceById(uint64_t id) { return id ? Data::g_player.GetEquip(id) : nullptr; }

bool CheckConnected() {
    return UiCommon::TestGameConnection();
}

void RefreshCallerScreen() {
    switch (Data::g_sEquipDeck.iCallerMode) {
        case 1:
            if (g_pPartnerLayer) g_pPartnerLayer->RefreshEquipInfo();
            break;
        case 2:
            if (g_pRHeroInfoLayer) g_pRHeroInfoLayer->SetOnlyEquipInfo();
            break;
        default:
            break;
    }
}

void PlayUpgradeEffect(eng::ui::Widget* picture) {
    if (!picture || !GGameDataMgr) return;
    eng::Armature* effect =
        GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kUpgradeEffect, eng::Vec2(0, 0), -1, 1.5f, 0);
    if (!effect) return;  // no armature: the texts still fly and end the flow
    // The callback captures nothing and works only on the armature handed to it, so it does not
    // depend on the pop-up still being there. Loop end counts as well as completion, otherwise a
    // looping movement would never remove itself.
    effect->setMovementEventCallFunc([](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            armature->removeFromParentAndCleanup(true);
    });
    picture->addNode(effect);
    effect->setScale(0.5f);
}

eng::Node* AddFlyLabel(eng::Node* parent, const std::string& text, float y) {
    auto* label = eng::ui::LabelBMFont::create(text, kFlyFont);
    label->setPosition(eng::Vec2(384, y));
    label->setOpacity(255);
    parent->addChild(label, kFlyZ);
    return label;
}

void TintQuality(eng::ui::Widget* label, int quality) {
    if (!label) return;
    label->setColor(quality >= 1 && quality <= 6 ? GetQualityColor(quality) : eng::Color3B(255, 255, 255));
}

void SetText(eng::ui::Widget* label, const std::string& text) {
    // The setter is not reached through the base widget, so both label classes are tried; null or
    // another kind of widget fails both casts and is left alone.
    if (auto* l = dynamic_cast<eng::ui::Label*>(label)) l->setText(text);
    else if (auto* b = dynamic_cast<eng::ui::LabelBMFont*>(label)) b->setText(text);
}

void SetShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void HideImages(eng::ui::Widget* root, int firstTag, int count) {
    if (!root) return;
    for (int i = 0; i < count; ++i) SetShown(root->getChildByTag(firstTag + i), false);
}

void ShowPiecePicture(eng::ui::Widget* picture, const Data::CEquip* piece) {
    // A piece without a base row keeps whatever picture the widget already shows.
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!picture || !row) return;
    LoadNumberedPicture(picture, RewardTable::kEquipPicFormat, row->GetPicId());
    AddQualityPic(picture, row->GetQuality());
}

void ShowTip(unsigned textId) { Game::CRootScene::ShowSystemTips(Game::GameString(textId)); }

void OpenBuyGold() { OpenPopup(kMoneyProductPopup); }

}  // namespace EquipUpgrade
}  // namespace Dunmarrow
