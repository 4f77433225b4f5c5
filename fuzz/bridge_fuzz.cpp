// Texts the Java side and the channel SDK hand in, through the exported entry points and the
// channel notifiers, then run on the main thread as the director would. The input after the
// selector is split at zero bytes into the call's texts. Selector (mod 7): 0 the publisher
// login text, 1 the SDK login callback, 2 the platform entry's login callback, 3 the third
// party's start (info, account, password), 4 the channel's login success (user id, name,
// token), 5 its pay notices (order ids, extra), 6 the Java side's answers (local resource
// path, input text, phone info).
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ChannelNotifiers.h"
#include "Platform/EntryPoints.h"
#include "Platform/JavaMethods.h"
#include "Platform/PlatformBridge.h"
#include "engine/handoff_queue.h"
#include "fuzz_support.h"
#include "java/entry_points.h"
#include "java/java_side.h"

using namespace Dunmarrow;

namespace {

std::vector<std::string> split(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) out.emplace_back();
        else out.back() += static_cast<char>(data[i]);
    }
    while (out.size() < 3) out.emplace_back();
    return out;
}

void answer(const Platform::JavaMethod& m, const std::string& text) {
    javaside::JavaSide::instance().install(m.className, m.name, m.signature,
                                           [text](const javaside::Args&) { return javaside::Value::string(text); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        Platform::registerEntryPoints();
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    const std::vector<std::string> t = split(in.data, in.size);
    switch (in.selector % 7) {
        case 0: Java_sdk_morrin_MorrinPlatrom_nativeLoginCallback(t[0].c_str()); break;
        case 1: Java_sdk_Super_SdkPlatrom_nativeLoginCallback(1, t[0].c_str()); break;
        case 2: Java_sdk_morrin_MorrinPlatformEntry_nativeLoginCallback(1, t[0].c_str()); break;
        case 3:
            Java_com_vellmoor_skerry_ThirdPartSdk_startGame(t[0].c_str(), t[1].c_str(), "", "", "", "", t[2].c_str());
            break;
        case 4: Game::LoginNotifierImpl().onLoginSuccess(t[0], t[1], t[2]); break;
        case 5: {
            Game::PayNotifierImpl pay;
            pay.onPaySuccess(t[0], t[1], t[2]);
            pay.onPayCancel(t[0], t[1]);
            pay.onPayFailed(t[0], t[1]);
            break;
        }
        default: {
            answer(Platform::JavaMethods::kGetLocalResPath, t[0]);
            answer(Platform::JavaMethods::kGetInputString, t[1]);
            answer(Platform::JavaMethods::kGetPhoneInfo, t[2]);
            (void)Platform::downloadPathFor(Platform::GetLocalResPath());
            (void)Platform::GetInputString();
            std::string phone;
            Platform::getPhoneInfo(phone);
            javaside::JavaSide::instance().reset();
            break;
        }
    }
    eng::HandoffQueue::instance().drain();  // the main thread's part
    javaside::JavaSide::instance().clearCalls();
    return 0;
}
