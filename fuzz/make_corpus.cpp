// Writes the seed corpus of every fuzz target from valid inputs: frames, key blocks and saved
// settings made in code, records written through the record writer, tables compiled from the
// sample sources, and copies of the sample JSON, property-list and text files.
//
//   fuzz_make_corpus <repository root> <build assets folder> <corpus folder>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Config/AudioConfig.h"
#include "Config/LoginInfoFile.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/RecordIO.h"
#include "Data/role/RoleRecords.h"
#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Corpus root, given by main before the first put; each target has its own subfolder below it,
// named as in the put calls.
fs::path g_out;
// Problems are counted rather than ending the run, so one missing sample does not keep the other
// seeds from being written. main turns a count above zero into exit status 1.
int g_failures = 0;

// Makes the target's folder when it is not there yet and replaces a seed of the same name. Seeds
// left under other names by an earlier run stay where they are.
void put(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path dir = g_out / target;
    fs::create_directories(dir);
    std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays in the failed state through the write, so this one test
    // covers both cases.
    if (!f) {
        std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
        ++g_failures;
    }
}

// False means that the file could not be opened. An empty file is read as true with no bytes, and
// whatever the buffer held before is replaced.
bool slurp(const fs::path& path, Bytes& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// One message of a handlers run: type, id, 16-bit payload length, payload.
void appendMessage(Bytes& run, uint8_t type, uint8_t id, const Bytes& payload) {
    run.push_back(type);
    run.push_back(id);
    // The length goes low byte first: the 260-byte present of handlers() gives 4, then 1. A
    // payload above 65535 bytes would not fit the two length bytes.
    run.push_back(static_cast<uint8_t>(payload.size()));
    run.push_back(static_cast<uint8_t>(payload.size() >> 8));
    run.insert(run.end(), payload.begin(), payload.end());
}

// The selector takes one byte in front of the seed, so a number above 255 would wrap when cast:
// 256 would become 0.
Bytes with(uint8_t selector, const Bytes& rest) {
    Bytes b{selector};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// A negative selector, the default, copies the file as it is, for targets that take their input
// whole. Zero or above puts that number in front as one byte. A missing sample counts as a failure
// and the remaining seeds are still made.
void copyFile(const std::string& target, const std::string& name, const fs::path& from, int selector = -1) {
    Bytes bytes;
    if (!slurp(from, bytes)) {
        std::fprintf(stderr, "missing %s\n", from.string().c_str());
        ++g_failures;
        return;
    }
    put(target, name, selector < 0 ? bytes : with(static_cast<uint8_t>(selector), bytes));
}

// Low byte first: 0x12345678 becomes 78 56 34 12.
void le32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Sixteen characters and the literal's closing zero. The seeds copy just the sixteen, while
// XORCrypt is handed the zero-ended string.
const char kXorKey[] = "0123456789abcdef";

// A server frame: length, then id, type, size and payload under the XOR key.
Bytes serverFrame(uint8_t type, uint8_t id, const Bytes& payload, const char* key) {
    // Six header bytes: two for the length, one for the id, one for the type and two for the
    // payload size.
    Bytes f(6 + payload.size());
    // The outer length leaves out its own two bytes. For "hello" it is 4 + 5 = 9, while the size
    // at offset 4 is 5.
    Dunmarrow::Net::writeLE16(f.data(), static_cast<uint16_t>(4 + payload.size()));
    // The id stands before the type here, the other way round from the messages appendMessage
    // builds.
    f[2] = id;
    f[3] = type;
    Dunmarrow::Net::writeLE16(f.data() + 4, static_cast<uint16_t>(payload.size()));
    if (!payload.empty()) std::memcpy(f.data() + 6, payload.data(), payload.size());
    // This has to come last, once header and payload are in place. It starts at offset 2, so the
    // length stays in plain form and a reader can tell where the frame ends before deciphering it.
    Dunmarrow::Net::XORCrypt(f.data() + 2, f.size() - 2, key);
    return f;
}

void frames() {
    const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
    // The frame target takes the bytes after the length field, already deciphered.
    Bytes inner = {9, 3, 5, 0};
    // The four bytes already there are id 9, type 3 and the size 5, low byte first, which must
    // match the length of "hello".
    inner.insert(inner.end(), hello.begin(), hello.end());
    put("frame", "recv_hello", inner);
    // Id 1, type 2 and size zero with nothing behind: the header alone makes a whole frame.
    put("frame", "recv_empty", {1, 2, 0, 0});
    Bytes send;
    le32(send, 0x12345678u);
    le32(send, 7);
    // With two 32-bit numbers in front and 16 key characters here, without the closing zero, the
    // payload begins at byte 24.
    send.insert(send.end(), kXorKey, kXorKey + 16);
    send.insert(send.end(), hello.begin(), hello.end());
    put("frame", "send_hello", send);

    // Stream: mask, key, piece pattern, then three frames back to back.
    Bytes stream;
    le32(stream, 0);
    stream.insert(stream.end(), kXorKey, kXorKey + 16);
    stream.push_back(7);
    // The three frames cover a short payload, an empty one and one of 300 bytes, whose size needs
    // both of its bytes: 300 is 0x012C, and the outer length is 304, or 0x0130.
    for (const Bytes& f : {serverFrame(1, 1, hello, kXorKey), serverFrame(2, 4, {}, kXorKey),
                           serverFrame(5, 6, Bytes(300, 0x5A), kXorKey)})
        stream.insert(stream.end(), f.begin(), f.end());
    put("stream", "three_frames", stream);
    // Byte 20 is the piece pattern, behind 4 mask bytes and 16 key bytes. The second seed differs
    // from the first in this byte alone.
    stream[20] = 255;
    put("stream", "three_frames_whole", stream);
}

void keyBlock() {
    // Bytes 0 to 3 and 24 to 31 stay zero; the mask fills 4 to 7 and the XOR key 8 to 23.
    Bytes block(32, 0);
    Dunmarrow::Net::writeLE32(block.data() + 4, 0xA5A55A5Au);
    std::memcpy(block.data() + 8, kXorKey, 16);
    // Seven characters and a zero, the same text the key block target sets before it deciphers.
    // The two must stay equal, or the target would not get this block back from the seed.
    unsigned char key[8] = {'F', 'U', 'Z', 'Z', 'K', 'E', 'Y', 0};
    // Enciphers in place, after the mask and key are written. The 32 bytes are four whole DES
    // blocks, so no padding is needed.
    Dunmarrow::Net::ecb_crypt(key, block.data(), block.size(), Dunmarrow::Net::DES_ENCRYPT_MODE);
    put("keyblock", "valid", block);
}

template <typename T>
Bytes record(const T& r) {
    Bytes b(T::kSize);
    // The buffer has exactly the record's size. If the writer refuses the record, the failure is
    // counted and the buffer is still returned, so the seed is written but the run ends with
    // status 1.
    if (!Dunmarrow::Data::WriteRecord(r, b.data(), b.size())) ++g_failures;
    return b;
}

void records() {
    using namespace Dunmarrow::GameNet;
    _SSCPlayerData role;
    role.wLevel = 3;
    SSCHero hero;
    hero.wHeroId = 20001;
    hero.qwUniqueId = 11;
    hero.wLevel = 5;
    hero.wPos = 0;
    // Starts as a copy of the first hero, then gets its own hero id, unique id and position, so
    // the role is offered two different heroes at places 0 and 1.
    SSCHero second = hero;
    second.wHeroId = 20002;
    second.qwUniqueId = 12;
    second.wPos = 1;
    SSCEquip equip;
    equip.wEquipId = 40001;
    equip.qwUniqueId = 21;
    SSCItem item;
    item.wItemId = 60001;
    item.qwUniqueId = 31;
    item.wPileNum = 4;
    SSAwardItem award;
    award.byKind = 7;
    award.wId = 20001;
    award.dwCount = 3;
    SSCFriendData friendRecord;
    friendRecord.qwRoleId = 41;
    std::memcpy(friendRecord.szName, "friend", 6);
    SSAllianceMemberData member;
    member.sBase.qwRoleId = 51;
    member.byRank = 1;

    // Kinds as the records target numbers them.
    Bytes run;
    // A record has its kind in front but no length. The records target works out the size from the
    // kind, so a record that is too short or too long would make it read the next kind from the
    // wrong byte.
    auto add = [&run](uint8_t kind, const Bytes& bytes) {
        run.push_back(kind);
        run.insert(run.end(), bytes.begin(), bytes.end());
    };
    // The records are fed in this order to one role, so the role's own data comes before the
    // objects it is to keep.
    add(0, record(role));
    add(4, record(hero));
    add(4, record(second));
    add(6, record(equip));
    add(7, record(item));
    add(8, record(friendRecord));
    add(11, record(member));
    add(12, record(award));
    put("records", "role_and_objects", run);

    Bytes states;
    // 41 bytes is the size the records target takes for kind 13.
    Bytes adventure(41, 0);
    adventure[0] = 1;  // floor 1
    adventure[1] = 1;  // task 1
    auto addState = [&states](uint8_t kind, const Bytes& bytes) {
        states.push_back(kind);
        states.insert(states.end(), bytes.begin(), bytes.end());
    };
    addState(13, adventure);
    Bytes grocery(strGerceryRecvInfo::kWireSize, 0);
    grocery[6] = 1;  // first offer: row 1
    addState(14, grocery);
    Bytes box(_STreasureBox::kWireSize, 0);
    box[0] = 1;
    box[1] = 1;
    addState(15, box);
    addState(16, Bytes(_STreasuryEventLog::kWireSize, 1));
    // Written out by hand, so these bytes must keep step with
    // SMissionChallengeDataInfo::kWireSize, by which the target finds the next kind. The same
    // holds for kind 18 below and _SSCActivityInfo::kWireSize.
    addState(17, Bytes{1, 0, 0, 0, 1, 0, 3});
    addState(18, Bytes{1, 0, 2, 0});
    addState(1, Bytes(SSExtraChargeData::kSize, 0));
    // Kind 2 has no size constant; the 14 matches the literal in the target's recordSize.
    addState(2, Bytes(14, 2));
    put("records", "states", states);
}

void settings(const fs::path& scratch) {
    namespace C = Dunmarrow::Config;
    // Resetting first means that the two values set below are the ones this function chooses, and
    // the rest are the defaults.
    C::resetAudioConfig();
    C::g_iMusicVolume = 40;
    C::g_iEffectsEnabled = 0;
    // The game's own save function writes the file, so the seed follows the saved format without a
    // second description of it here. Selector 0 marks the music settings and 1 the login info.
    if (C::saveAudioConfigTo(scratch.string().c_str()))
        copyFile("settings", "music", scratch / "Music.bin", 0);
    else
        ++g_failures;
    // A remembered login without a sealed password (the key differs on every machine).
    std::strncpy(Dunmarrow::Data::g_szLoginAccount, "player01", sizeof Dunmarrow::Data::g_szLoginAccount - 1);
    // Eight bytes are given; the rest of the entry is zero.
    uint8_t server[Dunmarrow::Data::kServerInfoSize] = {1, 0, 's', 'e', 'r', 'v', 'e', 'r'};
    const uint8_t* servers[] = {server};
    if (C::saveLoginInfoTo(scratch.string().c_str(), servers, 1, 0))
        copyFile("settings", "login_info", scratch / "LoginInfo.bin", 1);
    else
        ++g_failures;
}

void tables(const fs::path& assets) {
    int n = 0;
    // The macros turn each listed table of the four kinds into a pair of number and file name,
    // while DM_DATA_TO_COME expands to nothing and leaves its entries out. A table added to the
    // load list therefore gets a seed without a change here.
    std::vector<std::pair<int, std::string>> list = {
#define DM_DATA_TABLE(n, file, Class, member) {n, file},
#define DM_DATA_TEMP(n, file, Class, args) {n, file},
#define DM_DATA_SHARED(n, file, expression) {n, file},
#define DM_DATA_TEXT(n, file, member) {n, file},
#define DM_DATA_TO_COME(n, file, Class)
#include "Data/doc/GameDataLoadList.h"
    };
    for (const auto& entry : list) {
        Bytes bytes;
        if (!slurp(assets / entry.second, bytes)) continue;  // a table without a sample source
        // The table's number becomes the selector byte. The seed is named after the file without
        // folder or extension, so two tables of the same stem would overwrite each other.
        put("table", fs::path(entry.second).stem().string(), with(static_cast<uint8_t>(entry.first), bytes));
        ++n;
    }
    // One table without a file is passed over, but none at all points to a wrong or unbuilt assets
    // folder, and that counts as a failure.
    if (n == 0) {
        std::fprintf(stderr, "no sample tables under %s (build dm_assets first)\n", assets.string().c_str());
        ++g_failures;
    }
}

// Two folders are in play: most samples come from the source tree below root, while the assets
// folder of the build supplies the quiz database.
void samples(const fs::path& root, const fs::path& assets) {
    const fs::path a = root / "assets";
    copyFile("config", "app_internal", a / "app_internal.json", 0);
    copyFile("config", "platform", a / "Platform.json", 1);
    copyFile("config", "settings", a / "localization/config.json", 2);
    copyFile("config", "login_ip", a / "localization/login_ip.json", 3);
    copyFile("strings", "strings", a / "localization/chs/fonts/strings.xml", 0);
    copyFile("strings", "errortips", a / "localization/chs/fonts/errortips.xml", 1);
    // The same file also serves the strings target above. Here it goes without a selector, because
    // the plist target parses its input from the first byte.
    copyFile("plist", "errortips", a / "localization/chs/fonts/errortips.xml");
    // One text for two targets: the plist target gets a mix of value types, and the images target
    // reads it as a sheet with one 8 x 8 frame, which fits in the 64 x 32 picture that target
    // writes beside it.
    const std::string sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
        "<key>rotated</key><false/></dict></dict>\n"
        "  <key>list</key><array><integer>-3</integer><real>1.5</real><true/><data>AAEC</data>"
        "<date>2020-01-01T00:00:00Z</date></array>\n</dict>\n</plist>\n";
    put("plist", "kinds", Bytes(sheet.begin(), sheet.end()));
    copyFile("textfile", "sensitive_words", a / "data/SensitiveWord.txt");
    // A byte order mark, CRLF endings, an empty line and a last line without an ending. The mark
    // can touch the text because "o" is no hex digit; a first letter from a to f would be drawn
    // into the \xBF escape.
    const std::string crlf = "\xEF\xBB\xBFone,two\r\nthree\r\n\r\nlast";
    put("textfile", "bom_crlf", Bytes(crlf.begin(), crlf.end()));
    copyFile("tablesource", "hero", a / "tables/HeroBaseData.txt");
    copyFile("tablesource", "sound", a / "tables/GameSound.txt");
    // Four columns are declared and the rows have five cells, which fits with v*2 taking two, 1.5
    // and -2 in the first row. In the file itself a single backslash stands before the bar and
    // before the n, and one ends the second row.
    const std::string escapes = "@header 7\nid:int | name:str | v*2:float | u:uint\n"
                                "1 | \"  a\\|b\\n\" | 1.5 | -2 | 0xFFFFFFFF\n2 | | 0 | 1e-3 | 0 \\\n\n";
    put("tablesource", "escapes", Bytes(escapes.begin(), escapes.end()));
    for (const char* name : {"duanxian_layer", "item_tip_info", "net_delay_layer"})
        copyFile("layout", name, a / "json" / (std::string(name) + ".json"));

    const fs::path fx = root / "tests/engine_ui/data/json/texture/fx";
    copyFile("armature", "guide_pointer", a / "json/texture/ui/tx_guide_pointer.ExportJson");
    copyFile("armature", "hit01", fx / "hit01.ExportJson");
    copyFile("armature", "hero", fx / "hero.ExportJson");
    // The images target looks at whether the selector is even or odd: 0 sends the file to the
    // picture path, and 1 below sends a frame list to the sheet path.
    copyFile("images", "loading_png", a / "json/texture/pic/pic_loading.png", 0);
    copyFile("images", "hit01_sheet", fx / "hit01.plist", 1);
    put("images", "kinds_sheet", with(1, Bytes(sheet.begin(), sheet.end())));

    put("keyfile", "device_key", with(0, Bytes(32, 0x5A)));
    // The first line has seven characters, the length the keyfile target passes to
    // isKeyBlockKeyText. The second line shows that text may follow the key.
    const std::string netkey = "AB12CD3\n# the first line is the key\n";
    put("keyfile", "netkey", with(1, Bytes(netkey.begin(), netkey.end())));

    // The builder's sample database, as the resources carry it.
    copyFile("quizdb", "sample", fs::path(assets) / "ChoiceQuestion.db");
    // A file of no bytes, for which the quizdb target insists that the open is refused.
    put("quizdb", "empty", Bytes());

    const std::string loginJson = R"({"uid":"10001","token":"t0k3n","channel":"7"})";
    put("bridge", "publisher_login", with(0, Bytes(loginJson.begin(), loginJson.end())));
    put("bridge", "sdk_login", with(1, Bytes(loginJson.begin(), loginJson.end())));
    // Zero bytes part the strings of one call. They are added as characters because a zero inside
    // a literal would end its conversion to std::string.
    const std::string startGame = std::string("{\"a\":\"1\",\"b\":\"info\"}") + '\0' + "player" + '\0' + "secret";
    put("bridge", "start_game", with(3, Bytes(startGame.begin(), startGame.end())));
    const std::string channelUser = std::string("user42") + '\0' + "name" + '\0' + "token";
    put("bridge", "channel_login", with(4, Bytes(channelUser.begin(), channelUser.end())));
    put("bridge", "pay", with(5, Bytes(channelUser.begin(), channelUser.end())));
    const std::string answers = std::string("/sdcard/game/res") + '\0' + "typed text" + '\0' + "phone model";
    put("bridge", "java_answers", with(6, Bytes(answers.begin(), answers.end())));
}

// Received messages for the handlers target: { type | id | 16-bit length | payload } each.
void handlers() {
    Bytes run;
    auto message = [&run](uint8_t type, uint8_t id, const Bytes& payload) { appendMessage(run, type, id, payload); };
    // Three bytes lead, then one 257-byte present follows, so the offsets below are 3 plus the
    // place within the present. gameReplies() sends the same present without the lead.
    Bytes present{1, 1, 0};
    present.resize(3 + 257, 0);
    present[3] = 9;                          // present id
    std::memcpy(&present[3 + 32], "Hi", 2);  // title
    // One byte leads a 163-byte chat line with the name at 8 and the text at 43. socialHandlers()
    // builds the same line without the lead.
    Bytes chat{1};
    chat.resize(1 + 163, 0);
    std::memcpy(&chat[1 + 8], "Ana", 3);
    std::memcpy(&chat[1 + 43], "hello", 5);
    Bytes adventure(41, 0);
    adventure[0] = 1;
    adventure[1] = 1;
    // Four more bytes follow the 41-byte state that the records seed holds on its own.
    adventure.insert(adventure.end(), {3, 3, 2, 1});
    message(2, 12, present);
    message(2, 13, Bytes{1, 7, 0, 1, 0});
    message(2, 15, Bytes{0, 0x10, 0x27, 0, 0});
    message(2, 17, Bytes{5, 0, 0, 0});
    message(2, 18, Bytes{50, 0, 0, 0});
    message(2, 19, Bytes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    message(2, 22, Bytes{1, 0, 2, 0, 3});
    message(2, 26, Bytes(44, 0x31));
    message(2, 27, adventure);
    message(2, 28, Bytes{1, 1, 0, 1, 30});
    message(2, 32, Bytes{0x58, 2, 0, 0});
    message(2, 33, Bytes{0x40, 6});
    message(2, 34, chat);
    message(2, 35, Bytes(14, 1));
    message(2, 36, Bytes(832, 0x6B));
    message(2, 37, Bytes{0x10, 0xE, 0, 0, 1, 5, 0, 0, 0, 1, 1});
    message(2, 38, Bytes{100, 0, 0, 0, 1, 0, 0xF5, 1});
    message(2, 39, Bytes{1, 3, 4, 0, 0, 0, 0x58, 2, 0, 0, 1, 2, 0});
    message(2, 40, chat);
    Bytes award{1, 2};
    // Numbers go low byte first: 0x61, 0xEA is 0xEA61, or 60001, the item id records() uses too,
    // and the count behind it is 3.
    award.insert(award.end(), {0x61, 0xEA, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    message(11, 18, award);
    put("handlers", "player_data", run);
}

// The award, activity, present, hero, item and GM replies, one of each kind of payload.
void gameReplies() {
    Bytes run;
    auto message = [&run](uint8_t type, uint8_t id, const Bytes& payload) { appendMessage(run, type, id, payload); };
    const Bytes award{1, 2, 0x61, 0xEA, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};  // one item 60001
    Bytes monthCard = award;
    monthCard.insert(monthCard.end(), {0x00, 0x8D, 0x27, 0});
    Bytes present(257, 0);
    present[0] = 9;
    std::memcpy(&present[32], "Hi", 2);
    message(11, 3, award);
    message(11, 7, monthCard);
    message(12, 1, award);
    message(8, 1, award);
    message(8, 2, present);
    message(3, 2, Bytes{0, 0x95, 0x75, 0x8C, 0x23, 0, 0, 0, 0, 0, 0, 15, 0, 2, 3, 0});
    message(3, 3, Bytes{9, 0xDB, 0x27, 0, 0});
    message(3, 4, Bytes{0x95, 0x75, 7, 3, 0});
    message(3, 5, Bytes{1, 0, 0x41, 0x9C, 0x55, 0x24, 0, 0, 0, 0, 0, 0, 6, 0, 2});
    message(3, 7, Bytes{1, 0, 0, 0x62, 0xEA, 0x56, 0x24, 0, 0, 0, 0, 0, 0, 6, 0});
    message(14, 2, Bytes(68, 3));
    // A leading 2, then two entries of 15 bytes. Growing to 16 pads the first entry so that the
    // second begins at byte 16, and growing to 31 pads the second.
    Bytes boxes{2, 1, 2};
    boxes.resize(16, 0);
    boxes.insert(boxes.end(), {3, 1});
    boxes.resize(31, 0);
    message(14, 4, boxes);
    Bytes log{1, 1, 10, 0, 0, 0, 1};
    log.resize(2 + 33, 0);
    message(14, 7, log);
    message(14, 8, Bytes(496, 5));
    message(4, 7, Bytes{8, 7, 6, 5, 4, 3, 2, 1});
    message(15, 6, Bytes{8, 7, 6, 5, 4, 3, 2, 1});
    put("handlers", "game_replies", run);
}

// The chat, friend, guild, rank and shop messages, one valid form of each family.
void socialHandlers() {
    Bytes run;
    auto message = [&run](uint8_t type, uint8_t id, const Bytes& payload) { appendMessage(run, type, id, payload); };
    Bytes line(163, 0);
    line[0] = 7;
    std::memcpy(&line[8], "Ana", 3);
    std::memcpy(&line[43], "hello", 5);
    Bytes friends{1, 1, 0};
    friends.resize(3 + 114, 0);
    friends[3] = 5;
    std::memcpy(&friends[3 + 8], "Pell", 4);
    Bytes members{1, 1, 0};
    members.resize(3 + 163, 0);
    members[3] = 6;
    Bytes rank{1, 1};
    rank.resize(2 + 987 + 4, 0);
    rank[2] = 8;
    Bytes guilds{1};
    guilds.resize(1 + 61, 0);
    std::memcpy(&guilds[1 + 4], "Guild", 5);
    message(10, 2, line);
    message(10, 3, Bytes{2, 'B', 'r', 'a', 'm', 0});
    message(9, 4, friends);
    // Built in place: eight bytes holding 5, the text from offset 8, then zeros up to 128 bytes.
    message(10, 1, [] { Bytes b{5, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'}; b.resize(128, 0); return b; }());
    message(9, 6, Bytes{1, 1, 5, 0, 0, 0, 0, 0, 0, 0});
    message(9, 9, Bytes{1, 5, 0, 0, 0, 0, 0, 0, 0});
    message(16, 4, members);
    message(16, 2, guilds);
    message(16, 20, Bytes{2, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    // The three rank messages share one body of 2 + 987 + 4 bytes and differ in their id.
    message(13, 1, rank);
    message(13, 3, rank);
    message(13, 4, rank);
    message(7, 1, Bytes{1, 2, 0x61, 0xEA, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0});
    message(7, 5, Bytes{1, 6, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 30});
    message(7, 10, Bytes{1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 0, 0});
    message(7, 3, Bytes{3, 1, 0, 0, 0, 0, 0, 0, 0});
    put("handlers", "social_replies", run);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <repository root> <build assets folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    g_out = argv[3];
    Dunmarrow::Net::initCRC32Table();
    // The process id in the name keeps two runs at the same time out of each other's scratch
    // files.
    const fs::path scratch = fs::temp_directory_path() / ("dmcorpus-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    frames();
    keyBlock();
    records();
    handlers();
    gameReplies();
    socialHandlers();
    settings(scratch);
    tables(argv[2]);
    samples(argv[1], argv[2]);
    std::error_code ec;
    // With an error code passed in, a scratch folder that cannot be removed neither throws nor
    // changes the exit status.
    fs::remove_all(scratch, ec);
    return g_failures == 0 ? 0 : 1;
}
