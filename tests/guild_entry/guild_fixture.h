/*
 * Prepares a known player without a guild and gives the guild tests their helpers for opening
 * screens, reading widgets and inspecting what was sent. Player data and several flags are global,
 * so set up and tear down both clear the guild state around the base fixture's own work. A test
 * typically opens a screen by its interface id, presses something, then compares the recorded
 * requests, the last tip and the label texts with expected values.
 */
#pragma once
// The rank tests' shell (sample tables, requests recorded, the connection up) with the guild
// screens registered and a role of level 35 with 600 diamonds and no guild.
#include <cstring>
#include <string>

#include "Data/role/Player.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildScreens.h"
#include "engine/ref.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "rank_fixture.h"

namespace guildtest {

using namespace Dunmarrow;
using ranktest::SSent;
using ranktest::Wire;

class GuildTest : public ranktest::RankTest {
protected:
    void SetUp() override {
        // The base set up runs first because the scene, tables and request recording it prepares
        // are what the following lines and the tests build on.
        RankTest::SetUp();
        RegisterGuildScreens();
        GameNet::g_bFromMainBottomLayer2 = 0;
        // The player object outlives a test, so members and the guild record left by an earlier
        // one are replaced by empty ones here.
        Data::g_player.CleanWholeAllianceMember();
        Data::g_player.InitalizeAllianceData(GameNet::SSAllianceData());
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        // Zeroing the whole array first leaves no bytes of a longer earlier name behind the new
        // one.
        std::memset(role.szRoleName, 0, sizeof role.szRoleName);
        std::strcpy(role.szRoleName, "Marsh");
        // Level 35 and 600 diamonds lie above the founding limits of 20 and 500, so a test meets
        // those refusals only when it lowers the values itself.
        role.wLevel = 35;
        role.dwDiamond = 600;
        role.byGuildBoxBits = 0;
    }
    void TearDown() override {
        Data::g_player.CleanWholeAllianceMember();
        Data::g_player.InitalizeAllianceData(GameNet::SSAllianceData());
        GameNet::g_bFromMainBottomLayer2 = 0;
        RankTest::TearDown();
    }

    // Looks the screen up by the same id it was opened with. The result is null if the layer there
    // is not a T.
    template <class T>
    T* open(unsigned id) {
        Game::CRootScene::OpenInterface(id);
        return dynamic_cast<T*>(scene_->getInterfaceLayer()->InterfaceLayer(id));
    }
    template <class T = eng::ui::Widget>
    static T* at(CGameBaseLayer* screen, const char* path) {
        return LoginLayouts::Find<T>(screen->getLayoutRoot(), path);
    }
    static std::string text(CGameBaseLayer* screen, const char* path) {
        auto* label = at<eng::ui::Label>(screen, path);
        return label ? label->getStringValue() : "<none>";
    }
    static std::string picture(eng::Node* node) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(node);
        return image ? image->getTextureFile() : "<none>";
    }
    // Searches from the newest request backwards. No match gives an empty vector, the same as a
    // request without payload, so pair it with sentCount when that matters.
    std::vector<uint8_t> last(uint8_t type, uint8_t id) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return it->payload;
        return {};
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
    // Showing an empty tip overwrites the stored text, after which lastTip gives an empty string
    // until a new tip appears.
    void clearTip() { scene_->ShowSystemTips(""); }

    // The guild record as the server sends it.
    static GameNet::SSAllianceData Record(uint32_t id, const std::string& name, const std::string& notice, int emblem,
                                          int level, int members, uint32_t points) {
        // The order and widths of these writes are the record's layout: 4 + 27 + 303 + 1 + 1, then
        // 4 + 1 + 2 + 4, together 347 bytes.
        Wire w;
        w.u32(id).text(name, 27).text(notice, 303).u8(static_cast<uint8_t>(emblem)).u8(static_cast<uint8_t>(level));
        w.u32(0).u8(1).u16(static_cast<uint16_t>(members)).u32(points);
        GameNet::SSAllianceData record;
        // The copy takes the size of the destination, so the written bytes must be at least that
        // many or it reads past the end of the vector.
        std::memcpy(record.byData, w.out.data(), sizeof record.byData);
        return record;
    }
};

}  // namespace guildtest
