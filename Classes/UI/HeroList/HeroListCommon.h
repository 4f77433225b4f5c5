#pragma once
// What the hero bag's cells and the picker's cells share: building a cell from its layout, the
// hero fields every hero row shows, the connection test before a request and the door to the
// training screen.
#include <string>

namespace eng {
class Node;
}
namespace eng::ui {
class ImageView;
class Label;
class Layout;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CHero;
}

namespace HeroListCommon {

// Loads the layout into a new TouchGroupEx of that priority, without swallowing, added to the
// cell; the layout root, or null (logged) when the file gives none.
eng::ui::Layout* BuildCell(eng::Node* cell, const char* file, int priority, TouchGroupEx** group);

std::string HeroPicture(int picId);
void SetShown(eng::ui::Widget* widget, bool shown);
void SetNumber(eng::ui::Label* label, const char* format, int value);
// Races 1 to 3 show their strip; any other race hides the picture.
void ShowRace(eng::ui::ImageView* image, int race);
// Shown for a hero on the lineup (positions 0 to 17), with the position's picture.
void ShowDeckMark(eng::ui::ImageView* image, int position);
// Star images 50 to 54 of the cell: `count` shown around x 88, 20 apart, in a row of six.
void ShowStars(eng::ui::Widget* root, const char* const (&paths)[5], int count);

// The server is reachable; otherwise the network status becomes 3 and the disconnect event is
// raised (the caller then does nothing else).
bool CheckConnected();

// Interface 10 with the hero selected and its first tab, back to the hero list.
void OpenTraining(Data::CHero* hero);

}  // namespace HeroListCommon
}  // namespace Dunmarrow
