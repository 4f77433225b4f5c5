// The gift-code box: the input dialog's text reaches the code label on the next frame, the code
// goes in a zeroed 16-byte field (a 16-byte code whole), a longer code is refused with the tip,
// and a dialog answering after the box closed touches nothing.
#include <gtest/gtest.h>

#include "Platform/PlatformBridge.h"
#include "UI/Gift/ActivateKeyLayer.h"
#include "gift_fixture.h"
#include "java/java_side.h"

namespace giftboxtest {
namespace {

class GiftCode : public GiftTest {
protected:
    CActivateKeyLayer* openCodeBox() {
        CGiftLayer* box = openBox();
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        press(box->getLayoutRoot(), GiftLayout::kGiftCodeBtn);
        return g_pActivateKeyLayer;
    }
    void answerDialog(const std::string& text) {
        javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                               [text](const javaside::Args&) { return javaside::Value::string(text); });
    }
    // The input button, the dialog's answer, the next frame.
    void typeCode(CActivateKeyLayer* codeBox, const std::string& code) {
        answerDialog(code);
        press(codeBox->getLayoutRoot(), ActivateKeyLayout::kInputBtn);
        ASSERT_TRUE(Platform::hasInputInfoCallback());
        Platform::takeInputInfoCallback()();
        frame(0.01f);
    }
};

TEST_F(GiftCode, CodesByLength) {
    const struct {
        std::string code;
        bool sent;
        bool tip;
    } cases[] = {
        {"", false, false},
        {"CODE1", true, false},
        {"ABCDEFGHIJKLMNOP", true, false},
        {"ABCDEFGHIJKLMNOPQ", false, true},
    };
    for (const auto& c : cases) {
        sent_.clear();
        console_.clear();
        CActivateKeyLayer* codeBox = openCodeBox();
        ASSERT_NE(codeBox, nullptr);
        typeCode(codeBox, c.code);
        EXPECT_EQ(codeBox->CodeText(), c.code);
        press(codeBox->getLayoutRoot(), ActivateKeyLayout::kSendBtn);
        const std::vector<SSent> codes = sentOf(11, 11);
        ASSERT_EQ(codes.size(), c.sent ? 1u : 0u) << c.code;
        if (c.sent) {
            std::vector<uint8_t> field(16, 0);
            std::copy(c.code.begin(), c.code.end(), field.begin());
            EXPECT_EQ(codes[0].payload, field) << c.code;
            EXPECT_EQ(codeBox->CodeText(), "") << "a sent code clears the label";
        }
        EXPECT_EQ(tipShown(kGiftCodeInputHint), c.tip) << c.code;
        EXPECT_EQ(g_pActivateKeyLayer, codeBox) << "no waiting, the box stays";
        press(codeBox->getLayoutRoot(), ActivateKeyLayout::kCloseBtn);
        ASSERT_EQ(g_pActivateKeyLayer, nullptr);
        press(CGiftLayer::Instance()->getLayoutRoot(), GiftLayout::kCloseBtn);
    }
}

TEST_F(GiftCode, TheFiveByteCodeIsZeroPadded) {
    CActivateKeyLayer* codeBox = openCodeBox();
    ASSERT_NE(codeBox, nullptr);
    typeCode(codeBox, "CODE1");
    press(codeBox->getLayoutRoot(), ActivateKeyLayout::kSendBtn);
    ASSERT_EQ(sentOf(11, 11).size(), 1u);
    EXPECT_EQ(sentOf(11, 11)[0].payload,
              (std::vector<uint8_t>{0x43, 0x4f, 0x44, 0x45, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GiftCode, ADialogAnsweringAfterTheBoxClosedChangesNothing) {
    CActivateKeyLayer* codeBox = openCodeBox();
    ASSERT_NE(codeBox, nullptr);
    answerDialog("LATE");
    press(codeBox->getLayoutRoot(), ActivateKeyLayout::kInputBtn);
    ASSERT_TRUE(Platform::hasInputInfoCallback());
    Platform::InputCallback pending = Platform::takeInputInfoCallback();
    Platform::setInputInfoCallback(pending);
    press(codeBox->getLayoutRoot(), ActivateKeyLayout::kCloseBtn);
    EXPECT_EQ(g_pActivateKeyLayer, nullptr);
    EXPECT_FALSE(Platform::hasInputInfoCallback()) << "the exit replaced the callback";
    pending();  // the dialog's answer, held by a platform that kept the old callback
    frame(0.01f);
    EXPECT_TRUE(sentOf(11, 11).empty());
}

TEST_F(GiftCode, TheGiftBoxRefreshClosesTheCodeBox) {
    CActivateKeyLayer* codeBox = openCodeBox();
    ASSERT_NE(codeBox, nullptr);
    // The code's reward arrives as a pushed present while both are open.
    push({9, "code reward", 400});
    frame(0.01f);
    EXPECT_EQ(g_pActivateKeyLayer, nullptr);
    ASSERT_NE(CGiftLayer::Instance(), nullptr);
    EXPECT_EQ(text(CGiftLayer::Instance()->getLayoutRoot(), GiftLayout::kNumLabel), "1");
}

}  // namespace
}  // namespace giftboxtest
