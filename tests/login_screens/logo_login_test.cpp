// The logo screen's first update and loading bar; the login screen's checks, panels, prefill
// and the one attempt per press.
#include <cstring>

#include "Config/GameString.h"
#include "Data/doc/Property.h"
#include "Event/cb/GameSound.h"
#include "Paths/PlatformPaths.h"
#include "UI/Login/LoginLayer.h"
#include "UI/Login/LogoLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "channel/quick_sdk.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/text_widgets.h"
#include "keystore/device_key_store.h"
#include "screens_fixture.h"
#include "test_support/temp_dir.h"

namespace {

using namespace loginscreentest;
using eng::ui::TouchEventType;

using LogoScreen = ScreensTest;
using LoginScreen = ScreensTest;

TEST_F(LogoScreen, FirstFrameWithTimeStartsPatchingOnceAndMovesNoBar) {
    // With phase 1 and 35 of 70 loaded, the bar would go to 50 as soon as it is updated. That
    // makes an update that leaves the bar alone visible in the checks below.
    g_iLoadResourceType = 1;
    g_iLoadDataNum = 35;
    g_iLoadAllDataNum = 70;
    auto* logo = open<CLogoLayer>(Game::UILT_Logo);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getLoadingBar(), nullptr);
    // The starting percent comes from the layout, so it is read here rather than assumed.
    const float start = logo->getLoadingBar()->getPercent();

    logo->update(0.0f);  // no time yet: it waits
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
    // The first update with time only posts the message and leaves the bar where it was; moving
    // the bar begins with the update after it.
    logo->update(1 / 60.0f);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);
    EXPECT_FLOAT_EQ(logo->getLoadingBar()->getPercent(), start);
    logo->update(1 / 60.0f);
    logo->update(1 / 60.0f);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1) << "Patching is posted once";
    EXPECT_FLOAT_EQ(logo->getLoadingBar()->getPercent(), 50.0f);
}

TEST_F(LogoScreen, BarFollowsTheLoadingPhase) {
    // The sound phase divides by the row count of the sound table, so the expected percent is
    // computed from the real table and stays right when rows are added.
    const int soundRows = tables_->m_SoundBaseData.getSoundNum();
    ASSERT_GT(soundRows, 0);
    // Here before is the fraction left in g_fLoadPercent ahead of the call, and percent is what
    // the bar must show, so 0.4 stands for 40.
    const struct {
        int phase, tables, all, sounds;
        float before, percent;
    } cases[] = {
        {1, 35, 70, 0, 0.0f, 50.0f},
        {2, 0, 70, soundRows / 4, 0.0f, 100.0f * static_cast<float>(soundRows / 4) / static_cast<float>(soundRows)},
        {3, 70, 70, soundRows, 0.4f, 40.0f},   // the effect loader writes the fraction itself
        {1, 70, 63, 0, 0.0f, 100.0f},          // more loads than the total near the end
        {1, 10, 0, 0, 0.3f, 30.0f},            // no total yet: the fraction stays
        {3, 0, 0, 0, -0.5f, 0.0f},
    };
    // Created directly and not opened as an interface, so that SetLoadBar can be called by itself
    // for each case.
    CLogoLayer* logo = CLogoLayer::create();
    ASSERT_NE(logo, nullptr);
    for (const auto& c : cases) {
        g_iLoadResourceType = c.phase;
        g_iLoadDataNum = c.tables;
        g_iLoadAllDataNum = c.all;
        g_iLoadSoundNum = c.sounds;
        g_fLoadPercent = c.before;
        // Phase 1 divides tables by total: 35 / 70 gives 50, and 70 / 63 is held at 100. With a
        // total of 0 there is no division and the earlier 0.3 shows as 30. Phase 2 looks at the
        // sounds and ignores the table counts. Phase 3 takes the fraction as it stands, with -0.5
        // held at 0.
        logo->SetLoadBar();
        EXPECT_NEAR(logo->getLoadingBar()->getPercent(), c.percent, 1e-3) << "phase " << c.phase;
    }
    // These are globals that outlive the test, so the phase and sound count are set back for the
    // next one.
    g_iLoadResourceType = 0;
    g_iLoadSoundNum = 0;
}

// Turns one press of the enter button into a single word the tests can compare. The outcome is
// read from the console, as the checks report through tips and the road reports its connect
// attempt there too.
class LoginChecks : public LoginScreen {
protected:
    // Presses enter with these texts; the tip shown, or "" when the road was asked to connect.
    std::string enter(CLoginLayer* login, const std::string& account, const std::string& password,
                      TouchEventType type = TouchEventType::Ended) {
        login->getAccountLabel()->setText(account);
        login->getPasswordField()->setText(password);
        // Only lines written from here on belong to this press; tips of earlier presses remain in
        // the console.
        const size_t before = console_.size();
        login->EnterGameBtn(nullptr, type);
        std::string tip;
        bool connected = false;
        for (size_t i = before; i < console_.size(); ++i) {
            const size_t at = console_[i].find("system tip{");
            // The marker "system tip{" is 11 characters long, and the 12th one taken off is the
            // closing brace at the end of the line. For "system tip{Hello}", 17 - 0 - 12 leaves
            // the 5 characters of Hello.
            if (at != std::string::npos) tip = console_[i].substr(at + 11, console_[i].size() - at - 12);
            // No login server is connected in this test, so this line shows that the entry passed
            // all checks and the road was asked to connect.
            if (console_[i].find("the login server is not connected") != std::string::npos) connected = true;
        }
        return connected ? "connect" : tip;
    }
};

TEST_F(LoginChecks, FirstFailingCheckWinsAndALegalEntryConnects) {
    auto* login = open<CLoginLayer>(Game::UILT_Login);
    ASSERT_NE(login, nullptr);
    // Both fields empty has its own tip, 4; 5 is an empty account and 6 an empty password.
    // Accounts of 3 and 25 characters get 184 while 4 and 24 pass, so both ends of the range are
    // covered. A hyphen or a space gives 183, but underscore, dot and @ are allowed.
    const struct {
        const char* account;
        const char* password;
        unsigned tip;  // 0: connects
    } cases[] = {
        {"", "", 4}, {"", "pw", 5}, {"abcd", "", 6}, {"abc", "pw", 184}, {"abcdefghijklmnopqrstuvwxy", "pw", 184},
        {"abcd", "pw", 0}, {"abcdefghijklmnopqrstuvwx", "pw", 0}, {"ab-c", "pw", 183}, {"ab c", "pw", 183},
        {"a_b.c@9", "pw", 0},
    };
    for (const auto& c : cases) {
        const std::string result = enter(login, c.account, c.password);
        EXPECT_EQ(result, c.tip ? Game::GameString(c.tip) : "connect") << c.account << " / " << c.password;
        if (c.tip == 0) {
            EXPECT_STREQ(Data::g_szLoginAccount, c.account);
            // Moves the test's clock past the wait of the press guard; without it the next legal
            // entry would be ignored as a second press.
            now_ += LoginUi::CPressGuard::kAnswerSeconds;  // the attempt ran out
        }
    }
}

TEST_F(LoginChecks, OnePressOneAttemptAndOnlyTouchEndActs) {
    auto* login = open<CLoginLayer>(Game::UILT_Login);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(enter(login, "fern", "pw", TouchEventType::Began), "");
    EXPECT_EQ(enter(login, "fern", "pw", TouchEventType::Moved), "");
    EXPECT_EQ(enter(login, "fern", "pw"), "connect");
    // Five seconds are still within the guard's wait, so the next press gives neither a tip nor a
    // connect. Adding the full wait after that puts the clock beyond it, counted from the first
    // attempt.
    now_ += 5;
    EXPECT_EQ(enter(login, "fern", "pw"), "") << "a second press while the first attempt is under way";
    now_ += LoginUi::CPressGuard::kAnswerSeconds;
    EXPECT_EQ(enter(login, "fern", "pw"), "connect");
    // An answer ends the attempt: a login error, an error message or a network error.
    RemoveNetDelayLayer();
    // The clock hasn't moved since the last attempt, so it is the removal of the delay layer that
    // lets this press through.
    EXPECT_EQ(enter(login, "fern", "pw"), "connect");
    // The screen leaving (the login reply opened the server screen) ends the attempt too.
    Game::CRootScene::OpenInterface(Game::UILT_Logo);
    Game::CRootScene::OpenInterface(Game::UILT_Login);
    EXPECT_EQ(enter(login, "fern", "pw"), "connect");
}

TEST_F(LoginChecks, TheHeldPasswordIsCutAtACharacterBoundary) {
    auto* login = open<CLoginLayer>(Game::UILT_Login);
    ASSERT_NE(login, nullptr);
    // Twelve characters of two bytes each, more than the held password has room for. The twelfth
    // must go as a whole, which leaves eleven characters or 22 bytes and no lone first byte at the
    // end.
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "\xC3\xA4";  // 24 bytes
    EXPECT_EQ(enter(login, "fern", twelve), "connect");
    EXPECT_EQ(std::string(Data::g_szLoginPassword), twelve.substr(0, 22));
}

TEST_F(LoginChecks, LegalAccountTexts) {
    // Only the characters are judged here, so an empty text is legal; the enter button catches an
    // empty account with checks of its own.
    EXPECT_TRUE(IsTheStringLegal(""));
    EXPECT_TRUE(IsTheStringLegal("AZaz09_.@"));
    for (const char* bad : {"a-b", "a b", "a\xC3\xA9", "a+b", "a/b"}) EXPECT_FALSE(IsTheStringLegal(bad)) << bad;
}

TEST_F(LoginScreen, PlatformZeroShowsTheOwnAccountPanelAnyOtherTheSdkPanel) {
    // The panel is chosen while the screen is created, so the platform id must be set before each
    // create.
    Config::g_iPlatfromID = 0;
    CLoginLayer* own = CLoginLayer::create();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->getAccountPanel()->isShown());
    EXPECT_FALSE(own->getSdkPanel()->isShown());
    own->loginByPlatromSDK(nullptr, TouchEventType::Ended);
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "the SDK button does nothing for platform 0";

    Config::g_iPlatfromID = 13;
    // Clears the recorded SDK calls, so the count of one below can only come from this test's
    // touch end.
    channel::QuickSDK::reset();
    CLoginLayer* sdk = CLoginLayer::create();
    ASSERT_NE(sdk, nullptr);
    EXPECT_FALSE(sdk->getAccountPanel()->isShown());
    EXPECT_TRUE(sdk->getSdkPanel()->isShown());
    sdk->loginByPlatromSDK(nullptr, TouchEventType::Began);
    EXPECT_TRUE(channel::QuickSDK::calls().empty());
    sdk->loginByPlatromSDK(nullptr, TouchEventType::Ended);
    ASSERT_EQ(channel::QuickSDK::calls().size(), 1u);
    EXPECT_EQ(channel::QuickSDK::calls()[0].name, "login");
    // The delay layer goes up together with the SDK call, to cover the wait for its answer.
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    channel::QuickSDK::reset();
    Config::g_iPlatfromID = 0;
}

TEST_F(LoginScreen, RememberedLoginFillsTheFieldsOnlyForStatusOneAndTwo) {
    for (int status : {0, 1, 2}) {
        // Set again in each round, because a screen that fills its fields wipes the held password.
        // With status 0 both texts are held too and the fields must still stay empty.
        Data::initializeLoginInfo("fern", "pw-held");
        g_iLoginStatus = status;
        CLoginLayer* login = CLoginLayer::create();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->getAccountLabel()->getStringValue(), status ? "fern" : "") << status;
        EXPECT_EQ(login->getPasswordField()->getStringValue(), status ? "pw-held" : "") << status;
        EXPECT_TRUE(login->getPasswordField()->isPasswordEnabled());
        // The field keeps the real text for sending, but what it draws must not contain it.
        EXPECT_EQ(login->getPasswordField()->getDisplayText().find("pw-held"), std::string::npos);
        if (status) {
            EXPECT_EQ(Data::g_szLoginPassword[0], '\0') << "the copy is wiped once it is in the field";
        }
    }
}

TEST_F(LoginScreen, ALoginScreenBuiltAfterTheSealUnsealsThePasswordFromTheFile) {
    dmtest::TempDir dir;
    keystore::DeviceKeyStore& keys = keystore::DeviceKeyStore::instance();
    // The key and the saved login live in a temporary folder, so the test neither reads nor
    // changes real ones.
    ASSERT_TRUE(keys.open(dir.file("keys/device.key"), true, dir.file("writable")));
    std::filesystem::create_directories(dir.file("writable"));
    // The write path is a global character array, so sizeof gives its full size and the whole
    // array is copied back at the end.
    char saved[sizeof Platform::g_RootWritePath];
    std::memcpy(saved, Platform::g_RootWritePath, sizeof saved);
    std::snprintf(Platform::g_RootWritePath, sizeof Platform::g_RootWritePath, "%s/", dir.file("writable").c_str());

    // The road sealed the login and wiped the held password; then the player logged out.
    Data::initializeLoginInfo("fern", "secret-pw");
    uint8_t record[Data::kServerInfoSize] = {};
    record[88] = 2;
    const uint8_t* servers[] = {record};
    // Saving takes the account and password from the global copies, so it has to come before the
    // wipe. From then on the file is the only place that holds the password.
    ASSERT_TRUE(Config::saveLoginInfo(servers, 1, 0));
    Data::WipeLoginPassword();
    // Status 2 asks the new screen to prefill. As the held password is empty by now, the text
    // found in the field must have come out of the file.
    g_iLoginStatus = 2;
    CLoginLayer* login = CLoginLayer::create();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getPasswordField()->getStringValue(), "secret-pw");
    EXPECT_EQ(login->getAccountLabel()->getStringValue(), "fern");
    EXPECT_EQ(Data::g_szLoginPassword[0], '\0');
    // Reading the file back must not write the password to the console either.
    for (const std::string& line : console_) EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;

    keys.close();
    std::memcpy(Platform::g_RootWritePath, saved, sizeof saved);
}

TEST_F(LoginScreen, TheInputDialogsTextReachesTheAccountLabelOnTheNextFrame) {
    auto* login = open<CLoginLayer>(Game::UILT_Login);
    ASSERT_NE(login, nullptr);
    // Stands in for the Java method that returns the text of the input dialog.
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                           [](const javaside::Args&) { return javaside::Value::string("typed_1"); });
    login->AccountInputBtn(nullptr, TouchEventType::Ended);
    ASSERT_TRUE(Platform::hasInputInfoCallback());
    // Takes the waiting callback and runs it at once, as the platform does when the dialog is
    // answered. The label stays empty until the next frame, because the callback only hands the
    // text over.
    Platform::takeInputInfoCallback()();
    EXPECT_EQ(login->getAccountLabel()->getStringValue(), "");
    frame(1 / 60.0f);
    EXPECT_EQ(login->getAccountLabel()->getStringValue(), "typed_1");

    // A dialog answering after the screen left reaches nothing.
    login->AccountInputBtn(nullptr, TouchEventType::Ended);
    // Opening another interface takes the login screen away, and the screen must withdraw its
    // callback as it goes.
    Game::CRootScene::OpenInterface(Game::UILT_Logo);
    EXPECT_FALSE(Platform::hasInputInfoCallback());
}

}  // namespace
