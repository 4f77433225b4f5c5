// Malformed payloads of these replies: short fixed parts, counts past the end, ids out of
// range. Nothing is read past the payload (the sanitizer build watches) and a refused record
// changes nothing.
#include "replies_fixture.h"

#include <functional>

#include "Data/login/LoginValues.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/NetMsg/NetMsgId.h"

using namespace replytest;
using namespace Dunmarrow::GameNet;

namespace {

class MalformedRepliesTest : public RepliesTest {};

// Serializes the whole role record, so that one comparison covers all the fields WriteRecord
// writes and no list of fields has to be kept up to date here.
std::vector<uint8_t> RoleBytes() {
    std::vector<uint8_t> bytes(_SSCPlayerData::kSize);
    Dunmarrow::Data::WriteRecord(Dunmarrow::Data::g_player.GetPlayerData(), bytes.data(), bytes.size());
    return bytes;
}

TEST_F(MalformedRepliesTest, RefusedPayloadsChangeNothing) {
    // Most rows stop just before a whole record. An equipment entry takes 14 bytes (u8, u16, u64,
    // u16, u8) and its row gives 11; an award entry takes 15 and its row gives 7; a GM data value
    // takes four bytes after the kind and gets two. The claimed counts are larger than what
    // follows, so a loop that trusted the count would run off the end.
    struct Case {
        const char* what;
        uint8_t type, id;
        std::vector<uint8_t> payload;
        // Only the last row expects a call: with no award list there is no pop-up and no award,
        // but the bag is still told to reload.
        std::vector<std::string> calls;  // the seam calls that still happen
    } const cases[] = {
        {"GM hero one byte short", NMT_GS_GM, NET_GS_GM_HERO, Bytes().u8(0).u16(30101).u64(9).u16(5).u8(1).u8(0), {}},
        {"GM data without its value", NMT_GS_GM, NET_GS_GM_DATA, Bytes().u8(1).u16(5), {}},
        {"GM fragments short", NMT_GS_GM, NET_GS_GM_DEBRIS, Bytes().u16(30101).u8(7).u8(3), {}},
        {"GM fragments of another kind", NMT_GS_GM, NET_GS_GM_DEBRIS, Bytes().u16(30101).u8(2).u16(3), {}},
        {"GM equipment claiming 3, none whole", NMT_GS_GM, NET_GS_GM_EQUIP, Bytes().u8(3).u8(0).u16(40001).u64(1), {}},
        {"GM items claiming 2, none whole", NMT_GS_GM, NET_GS_GM_ITEM, Bytes().u16(2).u8(0).u16(60001).u64(1), {}},
        {"GM empty", NMT_GS_GM, NET_GS_GM_ITEM, {}, {}},
        {"world boss 67 bytes", NMT_GS_ACTIVITY, NET_GS_ACTIVITY_WORLDBOSS_ENTER, Bytes().fill(1, 67), {}},
        {"extra charge 495 bytes", NMT_GS_ACTIVITY, NET_GS_ACTIVITY_EXTRA_CHARGE, Bytes().fill(9, 495), {}},
        {"event log claiming 4, one whole, of box 9", NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_EVENTLOG,
         Bytes().u8(9).u8(4).fill(1, 33).fill(1, 10), {}},
        {"mail 256 bytes", NMT_GS_PRESENT, NET_GS_MAIL_RECEIVE, Bytes().append(pdtest::Present(5, "x")).cut(1), {}},
        {"award list claiming 3, none whole", NMT_GS_AWARD, NET_GS_AWARD_CHARGEEACHEXTRA,
         Bytes().u8(3).u8(2).u16(60001).u32(5), {}},
        {"breakthrough id of 7 bytes", NMT_GS_HERO, NGH_HERO_BREAK, Bytes().fill(1, 7), {}},
        {"new piece id of 0 bytes", NMT_GS_EQUIP, NGH_GS_EQUIP_MAKE, {}, {}},
        {"new hero id of 3 bytes", NMT_GS_HERO, NGH_GS_HERO_MAKE, Bytes().fill(1, 3), {}},
        {"box item without a list", NMT_GS_ITEM, NET_GS_ITEM_BOX, {}, {"ReceiveDropMsg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        seams.Install();
        const std::vector<uint8_t> before = RoleBytes();
        // Heroes, items and fragments are looked up through the player object, so they get their
        // own checks beside the record bytes.
        const size_t heroes = Dunmarrow::Data::g_player.GetObjectCount(Dunmarrow::Data::ET_HERO);
        Dispatch(c.type, c.id, c.payload);
        EXPECT_EQ(RoleBytes(), before);
        EXPECT_EQ(Dunmarrow::Data::g_player.GetObjectCount(Dunmarrow::Data::ET_HERO), heroes);
        // ItemPile gives 0 for an absent item, and 60001 is the id that the cut GM item and award
        // rows carry.
        EXPECT_EQ(ItemPile(60001), 0);
        // Fragments of hero id 30101 are looked up under kind 7. The row that sends kind 2 with
        // the same id is refused for its kind, not for its length.
        EXPECT_EQ(Dunmarrow::Data::g_player.GetTheDebrisForIdAndType(7, 30101), nullptr);
        EXPECT_EQ(seams.calls, c.calls);
    }
}

TEST_F(MalformedRepliesTest, ListsTakeOnlyTheWholeRecords) {
    // Treasure boxes claiming 3 with one whole: box 2 stored, the cut one not.
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_INFO,
             Bytes().u8(3).u8(2).u8(2).fill(0, 13).u8(3).u8(2).fill(0, 5));
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    // Boxes are numbered from 1 on the wire and from 0 in getBox, so box 2 is index 1. A box
    // record is 15 bytes; the second one, for box 3, has only 7 and also carries state 2, which is
    // why index 2 must not show that state.
    EXPECT_EQ(treasure->getBox(1)->cState, 2);
    EXPECT_NE(treasure->getBox(2)->cState, 2);
    // GM equipment claiming 5 with one whole entry.
    Dispatch(NMT_GS_GM, NET_GS_GM_EQUIP, Bytes().u8(5).u8(0).u16(40001).u64(9501).u16(1).u8(1).u8(0).u16(40001));
    EXPECT_NE(Dunmarrow::Data::g_player.GetEquip(9501), nullptr);
    // GM items claiming 300 with one whole entry.
    Dispatch(NMT_GS_GM, NET_GS_GM_ITEM, Bytes().u16(300).u8(0).u16(60002).u64(9502).u16(2).u8(0));
    EXPECT_EQ(ItemPile(60002), 2);
}

TEST_F(MalformedRepliesTest, AnEquipmentEntryWithoutATableRowIsSkipped) {
    // The first entry has table id 1, which has no row, and the second has 40001. Skipping must
    // still step over all 14 bytes of the first, from offset 1 to 14, or the second would be read
    // from the wrong place and object 9602 would not appear.
    Dispatch(NMT_GS_GM, NET_GS_GM_EQUIP, Bytes().u8(2).u8(0).u16(1).u64(9601).u16(0).u8(0).u8(0).u16(40001).u64(9602).u16(0).u8(0));
    EXPECT_EQ(Dunmarrow::Data::g_player.GetEquip(9601), nullptr);
    EXPECT_NE(Dunmarrow::Data::g_player.GetEquip(9602), nullptr);
}

}  // namespace
