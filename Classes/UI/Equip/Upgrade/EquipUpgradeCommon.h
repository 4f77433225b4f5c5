#pragma once
// What the enhance and refine pop-ups share: the piece looked up again by its unique id at every
// use, the connection test before a request, the owner swap around a level change, the refresh
// of the screen that started the action, and the effect and fly-up texts. The bag row they came
// from is held through CEquipRowHold (UI/Seams/HeroOpeners.h) and redrawn only while it still
// shows their piece.
#include <cstdint>
#include <string>

#include "Data/role/Equip.h"

namespace eng {
class Node;
}
namespace eng::ui {
class Widget;
}

namespace Dunmarrow {
namespace EquipUpgrade {

constexpr int kClickSound = 2;
constexpr int kUpgradeSound = 29;
constexpr int kUpgradeEffect = 12;
inline constexpr const char kFlyFont[] = "fonts/equipehance.fnt";
constexpr int kFlyZ = 20;
constexpr int kFlyRise = 175;
constexpr float kFlySeconds = 1.5f;

// The player's piece of that unique id, or null (0 or a piece gone since).
Data::CEquip* PieceById(uint64_t id);

// The server is reachable; otherwise the network status becomes 3 and the disconnect event is
// raised (the caller then does nothing else).
bool CheckConnected();

// Takes the piece off its owner, runs `change`, gives it back, so the hero's values are computed
// again with the new level.
template <class F>
void ChangeAroundOwner(Data::CEquip* piece, F change) {
    if (!piece) return;
    Data::CHero* owner = piece->GetOwner();
    if (owner) piece->SetOwner(nullptr);
    change(piece);
    if (owner) piece->SetOwner(owner);
}

// Caller mode 1 refreshes the lineup's equipment, 2 the hero detail pop-up's, each while it exists.
void RefreshCallerScreen();

// Plays the upgrade effect on the picture at scale 0.5; it removes itself at its end or loop end.
void PlayUpgradeEffect(eng::ui::Widget* picture);

// A bitmap-font fly-up label under `parent` at (384, y), opaque, z 20.
eng::Node* AddFlyLabel(eng::Node* parent, const std::string& text, float y);

// The quality colour for 1 to 6; white outside.
void TintQuality(eng::ui::Widget* label, int quality);
void SetText(eng::ui::Widget* label, const std::string& text);
void SetShown(eng::Node* node, bool shown);
void HideImages(eng::ui::Widget* root, int firstTag, int count);
// Loads the piece's picture (first picture format) with its quality frame.
void ShowPiecePicture(eng::ui::Widget* picture, const Data::CEquip* piece);
void ShowTip(unsigned textId);
void OpenBuyGold();

}  // namespace EquipUpgrade
}  // namespace Dunmarrow

