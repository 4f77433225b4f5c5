#pragma once
// The bridge to the app's Java part: root paths and the log file at start, and the calls
// into the Java side (text input, exit dialog, device information, QQ groups, channel login,
// payment keys, role reports and the analytics calls).
#include <functional>
#include <string>

namespace Dunmarrow {
namespace Platform {

// Start-up's first step: root paths, the log file, the download folder in front of the
// resource search paths.
void initializeRootPath();
// The local resource path from the Java side ("" when it has none).
std::string GetLocalResPath();
// "<path>/assets" (one "/" between them) for a non-empty local resource path; "" otherwise.
std::string downloadPathFor(const std::string& localResPath);

void OpenInputText(const std::string& title, const std::string& hint, const std::string& text);
std::string GetInputString();
void CallQQJoinFunc(const char* joinKey);
void OpenAlterDialog();
void getPhoneInfo(std::string& out);

// Channel login by platform id: 13 the aggregator, 1 the iReader channel, others the app's
// SDK layer.
void doSdkLogin();
void doSetSdkKey(const char* key1, const char* key2, const char* key3);
// The server's version notice: only the store build of another platform acts on it.
void UpdateVersionFromAppStore(int number, const char* first, const char* second);
// kind 2: the role starts with the first-start animation, 1 otherwise.
void collectRoleLoginInfo(int kind);

// The text-input dialog's callback (run on the main thread when the dialog confirms).
using InputCallback = std::function<void()>;
void setInputInfoCallback(InputCallback callback);
bool hasInputInfoCallback();
// Takes the stored callback out of its slot (the text-input result on the main thread).
InputCallback takeInputInfoCallback();

namespace TalkingData {
// The role's gender is passed in: 1 reports 2, anything else 1.
void initLoginAccount(int roleGender);
void setLevel(int level);
void doPurchase(int kind, int price);
}  // namespace TalkingData

}  // namespace Platform
}  // namespace Dunmarrow
