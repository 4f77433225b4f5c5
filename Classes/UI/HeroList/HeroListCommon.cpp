/*
 * Gives hero cells a common way to load their layout and to show a hero's picture, race, lineup
 * place and stars. A cell calls BuildCell once, keeps the root it returns, then looks up its
 * widgets there and hands them to the setters, which skip a null widget. The functions keep no
 * state of their own. The connection test and the jump to training serve the cells' actions.
 */
#include "UI/HeroList/HeroListCommon.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/RewardTable.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/HeroList/HeroListLayouts.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace HeroListCommon {

namespace {
constexpr float kStarCentreX = 88;
constexpr float kStarStep = 20;
}  // namespace

// Ownership runs from the cell to the group to the layout. The group pointer is optional, is
// written only on success and does not keep the group alive.
eng::ui::Layout* BuildCell(eng::Node* cell, const char* file, int priority, TouchGroupEx** group) {
    eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel(file);
    if (!root) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "cell layout %s not loaded", file);
        return nullptr;
    }
    TouchGroupEx* touch = TouchGroupEx::create();
    if (!touch) return nullptr;
    touch->m_iTouchPriority = priority;
    touch->m_bSwallow = false;  // the table under the cell still sees the drag
    touch->addWidget(root);
    cell->addChild(touch);
    if (group) *group = touch;
    return root;
}

std::string HeroPicture(int picId) {
    char path[96];
    std::snprintf(path, sizeof path, RewardTable::kHeroPicFormat, picId);
    return path;
}

void SetShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// The format must take exactly one int. Text beyond 31 characters is cut off.
void SetNumber(eng::ui::Label* label, const char* format, int value) {
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setText(text);
}

void ShowRace(eng::ui::ImageView* image, int race) {
    if (!image) return;
    const char* strip = HeroListPictures::RaceStrip(race);
    // Set both ways, so a cell refilled with another hero shows the picture again after it was
    // hidden.
    image->setVisible(strip != nullptr);
    if (strip) image->loadTexture(strip);
}

void ShowDeckMark(eng::ui::ImageView* image, int position) {
    if (!image) return;
    const bool onDeck = position >= 0 && position < Data::kDeckSize;
    image->setVisible(onDeck);
    // The narrowing cast comes after the range test; a position of -1 would otherwise turn into
    // 65535.
    if (onDeck) image->loadTexture(GetHeroDeckFile(static_cast<uint16_t>(position)));
}

void ShowStars(eng::ui::Widget* root, const char* const (&paths)[5], int count) {
    eng::ui::ImageView* stars[5] = {};
    for (int i = 0; i < 5; ++i) stars[i] = LoginLayouts::Find<eng::ui::ImageView>(root, paths[i]);
    SetQualityStarPosition(stars, count, kStarCentreX, kStarStep, kMaxStarRow);
}

bool CheckConnected() {
    return UiCommon::TestGameConnection();
}

void OpenTraining(Data::CHero* hero) {
    if (!hero) return;
    // The screen first, then its opening protocol through the door.
    Game::CRootScene::OpenInterface(Game::UILT_HeroTrain);
    SHeroTrainJump jump;
    jump.backInterface = SHeroTrainJump::kFromHeroList;
    // The request names the hero by unique id instead of carrying the pointer.
    jump.heroId = hero->GetUniqueID();
    jump.childPage = SHeroTrainJump::kLevelUp;
    OpenPopup(kHeroTrainPopup, jump);
}

}  // namespace HeroListCommon
}  // namespace Dunmarrow
