// The byte formats of the wire: checksum, XOR cipher, DES, send and receive frames, key block.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/NetTcp.h"
#include "engine/console.h"

using namespace Dunmarrow::Net;

namespace {

const char kXorKey[17] = "0123456789abcdef";

class WireTest : public ::testing::Test {
protected:
    // GoogleTest runs SetUp before every TEST_F body, so the checksum tests and the send-frame
    // check find the CRC table filled even when one of them is run alone. The key-setting test
    // computes no checksum and is a plain TEST.
    void SetUp() override { initCRC32Table(); }
};

TEST_F(WireTest, ChecksumVectorsAndTable) {
    struct Case {
        const char* bytes;
        uint32_t crc;
    } cases[] = {{"abc", 0x00616263u}, {"123456789", 0x4D3A139Eu}, {"", 0u}};
    // Starting from 0, the rule shifts each byte in from the right and mixes in the table entry of
    // the byte that leaves at the top. For "abc" only zero bytes leave, and entry 0 is 0, so the
    // result is the text itself, 0x00616263. The fifth byte of "123456789" is the first to bring
    // in another entry, that of 0x31.
    for (const Case& c : cases) EXPECT_EQ(GenerateCRC32(c.bytes, std::strlen(c.bytes)), c.crc) << c.bytes;
    EXPECT_EQ(CRC32TableEntry(0), 0u);
    // These entries belong to the common reflected CRC-32 table, but here they go with a left
    // shift, a zero start and no final inversion, so the checksums differ from ordinary CRC-32
    // values.
    EXPECT_EQ(CRC32TableEntry(1), 0x77073096u);
    EXPECT_EQ(CRC32TableEntry(255), 0x2D02EF8Du);

    // Against the one-byte-at-a-time rule, over every alignment of the fast path.
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131 + 17);
    for (size_t len = 0; len <= data.size(); ++len) {
        uint32_t crc = 0;
        for (size_t i = 0; i < len; ++i) crc = CRC32TableEntry(int(crc >> 24)) ^ ((crc << 8) | data[i]);
        ASSERT_EQ(GenerateCRC32(data.data(), len), crc) << len;
    }
}

// The eight-byte steps against the byte rule: random contents, lengths up to 64 KiB and start
// offsets that are not word-aligned.
TEST_F(WireTest, ChecksumMatchesTheByteRuleAtAnyLengthAndOffset) {
    // The seed is fixed and the standard defines the output of mt19937, so a failing round comes
    // back with the same bytes, offset and length on the next run.
    std::mt19937 rng(20261226);
    // The 16 spare bytes cover the largest offset: 15 + 65536 is 65551, one less than the 65552
    // allocated.
    std::vector<uint8_t> data(65536 + 16);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    auto byteRule = [](const uint8_t* p, size_t len) {
        uint32_t crc = 0;
        for (size_t i = 0; i < len; ++i) crc = CRC32TableEntry(int(crc >> 24)) ^ ((crc << 8) | p[i]);
        return crc;
    };
    for (int round = 0; round < 400; ++round) {
        const size_t offset = rng() % 16;
        const size_t len = round < 200 ? rng() % 64 : rng() % 65537;
        ASSERT_EQ(GenerateCRC32(data.data() + offset, len), byteRule(data.data() + offset, len))
            << "offset " << offset << " length " << len;
    }
}

TEST_F(WireTest, XorTailUsesTheFirstKeyBytes) {
    uint8_t buf[7] = {0};
    XORCrypt(buf, sizeof buf, kXorKey);
    const uint8_t expected[7] = {'0', '1', '2', '3', '0', '1', '2'};
    EXPECT_EQ(0, std::memcmp(buf, expected, 7));

    // Whole groups follow the key position, the tail restarts at key byte 0; twice restores.
    std::vector<uint8_t> data(4095);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    // Length 4095 is the one that tells a restarted key from a running one: whole is 4092 and 4092
    // % 16 is 12, so a running key would go on with 'c' where the restart gives '0'. At 19 the
    // tail begins at byte 16, where both give key byte 0.
    for (size_t len : {size_t(0), size_t(1), size_t(16), size_t(19), size_t(4095)}) {
        std::vector<uint8_t> copy(data.begin(), data.begin() + len);
        XORCrypt(copy.data(), len, kXorKey);
        const size_t whole = len & ~size_t(3);
        for (size_t i = 0; i < len; ++i) {
            const uint8_t k = static_cast<uint8_t>(i < whole ? kXorKey[i % 16] : kXorKey[i - whole]);
            ASSERT_EQ(copy[i], data[i] ^ k) << "len " << len << " byte " << i;
        }
        XORDecrypt(copy.data(), len, kXorKey);
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), data.begin()));
    }
}

TEST_F(WireTest, DesEcbMatchesTheStandardVector) {
    const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    uint8_t block[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const uint8_t cipher[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    ecb_crypt(key, block, sizeof block, DES_ENCRYPT_MODE);
    EXPECT_EQ(0, std::memcmp(block, cipher, 8));
    EXPECT_EQ(0, std::memcmp(block + 8, cipher, 8));  // ECB: equal blocks, equal output
    ecb_crypt(key, block, sizeof block, DES_DECRYPT_MODE);
    EXPECT_EQ(block[0], 0x01);
    EXPECT_EQ(block[15], 0xEF);
}

// Decodes a send frame the way the server does and checks every field.
void expectSendFrame(const uint8_t* frame, int n, uint32_t mask, uint32_t sequence, uint8_t type, uint8_t id,
                     const uint8_t* payload) {
    // The length counts what follows it: 4 bytes of sequence, 4 of header, n of payload and 4 of
    // checksum. It is masked but not ciphered, so it can be read before deciphering. For n = 16
    // and mask 0xA5C3F00F the field is 28 ^ 0xF00F = 0xF013.
    EXPECT_EQ(readLE16(frame) ^ (mask & 0xFFFF), uint32_t(n + 12));
    std::vector<uint8_t> plain(frame, frame + n + 14);
    XORDecrypt(plain.data() + 2, static_cast<size_t>(n + 12), kXorKey);
    EXPECT_EQ(readLE32(plain.data() + 2) ^ mask, sequence);
    EXPECT_EQ(plain[6], id);
    EXPECT_EQ(plain[7], type);
    EXPECT_EQ(readLE16(plain.data() + 8), n);
    EXPECT_EQ(0, n ? std::memcmp(plain.data() + 10, payload, static_cast<size_t>(n)) : 0);
    // The checksum covers everything before it with the length and the sequence still masked, so a
    // sender has to compute it after masking and before ciphering. For n = 16 it covers bytes 0 to
    // 25 and sits at 26.
    EXPECT_EQ(readLE32(plain.data() + 10 + n), GenerateCRC32(plain.data(), static_cast<size_t>(10 + n)));
}

TEST_F(WireTest, SendFrameSizesRoomAndSequence) {
    NetTcpUnit unit;
    const uint32_t mask = 0xA5C3F00Fu;
    unit.ApplyFrameKey(mask, kXorKey);
    std::vector<uint8_t> out(8192, 0xEE);
    struct Case {
        int n;
        int room;
        int result;
    } cases[] = {
        {0, 14, 14},           // empty payload, exact room
        {16, 30, 30},          // n + 14 fits
        {16, 29, -2},          // n + 13 does not
        {4095, 8192, 4109},    // largest payload
        {4096, 8192, -1},      // refused
    };
    // The number expected in the next frame. It moves with successful frames alone: the five cases
    // use 0, 1 and 2 and leave it at 3, so a refused packet must not open a gap in the sequence.
    uint32_t sequence = 0;
    for (const Case& c : cases) {
        Dunmarrow::Net::CNetMemoryPool& pool = unit.SendPool();
        _SNetPacket* p = pool.ExtractFreePacket(c.n);
        ASSERT_NE(p, nullptr);
        p->MsgType = 6;
        p->MsgId = 1;
        for (int i = 0; i < c.n; ++i) p->Data()[i] = static_cast<uint8_t>(i);
        // Refilled for each case, or the frame of the previous case would hide whether a refused
        // one wrote anything.
        std::fill(out.begin(), out.end(), 0xEE);
        EXPECT_EQ(unit.FormatSend(p, out.data(), c.room), c.result) << "n=" << c.n << " room=" << c.room;
        if (c.result > 0) {
            expectSendFrame(out.data(), c.n, mask, sequence++, 6, 1, p->Data());
        } else {
            EXPECT_EQ(out[0], 0xEE) << "nothing written";
        }
        EXPECT_EQ(unit.SendSequence(), sequence);
        pool.ReleasUsedPacket(p);
    }
}

TEST_F(WireTest, ReceiveFrameChecks) {
    struct Case {
        std::vector<uint8_t> bytes;  // deciphered bytes after the length field
        bool packet;
    } cases[] = {
        {{1, 2, 0}, false},                        // L < 4
        {{7, 10, 2, 0, 0xAA, 0xBB}, true},         // id 7, type 10, two payload bytes
        {{7, 10, 2, 0, 0xAA, 0xBB, 9, 9}, true},   // trailing bytes are not read
        {{7, 10, 3, 0, 0xAA, 0xBB}, false},        // inner size past the frame
        {{7, 10, 0x01, 0x10, 0xAA, 0xBB}, false},  // inner size 4097
    };
    NetTcpUnit unit;
    for (const Case& c : cases) {
        // ParseRecv starts at the message id, with the length already taken off and the cipher
        // undone. The header is id, type and a little-endian size, so the bytes 0x01, 0x10 read as
        // 0x1001, which is 4097.
        _SNetPacket* p = unit.ParseRecv(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(p != nullptr, c.packet) << c.bytes.size();
        if (!p) continue;
        EXPECT_EQ(p->MsgId, 7);
        EXPECT_EQ(p->MsgType, 10);
        EXPECT_EQ(p->MsgKey(), 0x0A07);
        ASSERT_EQ(p->DataLen, 2);
        EXPECT_EQ(p->Data()[1], 0xBB);
        EXPECT_EQ(p->PoolType, NPK_Recv);
        unit.ReleaseRecvPacket(p);
    }
    // Refused frames count here too: they return null, so the caller would have no way to give
    // back a packet they had kept.
    EXPECT_EQ(unit.RecvPool().Used(), 0);
}

// A length that is not a multiple of 8: whole blocks are ciphered, the tail and everything
// after the buffer are left alone.
TEST_F(WireTest, DesEcbStaysInsideTheBuffer) {
    const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const uint8_t cipher[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    uint8_t buf[24];
    std::memset(buf, 0xC5, sizeof buf);
    const uint8_t plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::memcpy(buf, plain, 8);
    ecb_crypt(key, buf, 13, DES_ENCRYPT_MODE);
    EXPECT_EQ(0, std::memcmp(buf, cipher, 8));
    for (int i = 8; i < 24; ++i) ASSERT_EQ(buf[i], 0xC5) << i;
    ecb_crypt(key, buf, 5, DES_DECRYPT_MODE);  // no whole block: nothing changes
    EXPECT_EQ(0, std::memcmp(buf, cipher, 8));
}

TEST(KeySetting, OnlySevenDigitsOrCapitalsAreAccepted) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"T3STK3Y", true}, {"0000000", true}, {"ABCDEFG", true}, {"", false},
                 {"T3STK3", false}, {"T3STK3YZ", false}, {"t3stk3y", false}, {"T3ST K3", false}};
    for (const Case& c : cases) {
        // A good key is installed before each case, so a refusal has to remove the old key and not
        // merely fail to set a new one.
        ASSERT_TRUE(setKeyBlockKey("GOODK3Y"));
        std::vector<std::string> lines;
        eng::Console::setSink([&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(setKeyBlockKey(c.text), c.accepted) << c.text;
        // The sink holds a reference to lines, so it is removed before that vector goes out of
        // scope. The check in between is an EXPECT, which does not return early.
        eng::Console::setSink(nullptr);
        EXPECT_EQ(hasKeyBlockKey(), c.accepted) << "a refused text leaves no key: " << c.text;
        unsigned char out[NP_KeyBlockKeyLen];
        if (c.accepted) {
            ASSERT_TRUE(copyKeyBlockKey(out));
            EXPECT_EQ(0, std::memcmp(out, c.text, 7));
            EXPECT_EQ(out[7], 0);
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.text;
            EXPECT_NE(lines[0].find("key-block key refused"), std::string::npos);
            // A search for an empty string succeeds at position 0, so the empty case would fail
            // the check below.
            if (*c.text) {
                EXPECT_EQ(lines[0].find(c.text), std::string::npos) << "the text is never logged";
            }
        }
    }
    clearKeyBlockKey();
}

TEST_F(WireTest, KeyBlockTakesMaskAndTextKey) {
    uint8_t block[32] = {0};
    writeLE32(block + 4, 0x11223344u);
    std::memcpy(block + 8, "ABCDEFGHIJKLMNOP", 16);
    uint32_t mask;
    char key[17];
    EXPECT_TRUE(ReadKeyBlock(block, mask, key));
    EXPECT_EQ(mask, 0x11223344u);
    EXPECT_STREQ(key, "ABCDEFGHIJKLMNOP");

    // Byte 12 of the block is character 4 of the key, so "ABCD" remains although F to P still
    // follow. The key buffer holds the first result at this point, so its old characters have to
    // be cleared as well.
    block[12] = 0;  // a zero byte ends the key: the rest stays zero
    EXPECT_FALSE(ReadKeyBlock(block, mask, key));
    EXPECT_STREQ(key, "ABCD");
    for (int i = 4; i < 17; ++i) EXPECT_EQ(key[i], 0);
}

}  // namespace
