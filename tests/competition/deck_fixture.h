/*
 * Builds records in the shape the server sends and drives pop-ups as a player would. The free
 * functions write into a record the test owns, and the fixture's methods then tap a widget in the
 * running scene and read labels back by path. The widget must already be in the scene, since a tap
 * is sent to a world position through the touch dispatcher.
 */
#pragma once
// The home fixture with helpers that write ranked-role, friend and guild-member records and
// press a pop-up's buttons.
#include <cstring>
#include <string>

#include "Data/role/RoleRecords.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace competitiontest {

using namespace Dunmarrow;

// Writes hero entry `index` of a ranked role's record as it comes from the server.
inline void putRankHero(GameNet::SRankBaseInfo& record, int index, uint16_t heroId, uint8_t evo, uint32_t battleValue,
                        uint16_t level = 1) {
    // The hero id and level take two bytes each and the battle value four, lowest byte first: 1500
    // gives DC, 05, 00, 00.
    uint8_t* at = record.byRest + GameNet::SRankHeroEntry::kFirstAt + index * GameNet::SRankHeroEntry::kSize;
    at[0] = heroId & 0xFF;
    at[1] = heroId >> 8;
    at[2] = level & 0xFF;
    at[3] = level >> 8;
    at[4] = evo;
    for (int i = 0; i < 4; ++i) at[5 + i] = static_cast<uint8_t>(battleValue >> (8 * i));
}

// A name of 24 bytes or more fills the field and leaves no terminating zero.
inline void setName(char (&field)[24], const std::string& name) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
}

class DeckTest : public homebarstest::HomeTest {
protected:
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    static std::string text(eng::ui::Widget* root, const std::string& path) {
        auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    template <class T>
    static int count(const eng::Node* parent) {
        int n = 0;
        for (eng::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }
};

}  // namespace competitiontest
