/*
 * Lists the Java methods as compile-time constants of class, name and JNI signature, which the
 * bridge uses for its static calls. JNI finds a method by its name and signature together, so a
 * change to the Java declaration has to be repeated here.
 */
#pragma once
// The static methods of the app's Java part that the game calls.
namespace Dunmarrow {
namespace Platform {

struct JavaMethod {
    // JNI class names are written with slashes in place of dots.
    const char* className;
    const char* name;
    // Argument types stand in the parentheses and the return type after them: (II)V takes two ints
    // and returns nothing, Z is a boolean, and [Ljava/lang/String; is an array of strings.
    const char* signature;
};

namespace JavaMethods {
constexpr JavaMethod kOpenAlterEditText{"com/cobbleweir/quillon/tolve", "OpenAlterEditText",
                                        "([Ljava/lang/String;)V"};
constexpr JavaMethod kGetInputString{"com/cobbleweir/quillon/tolve", "GetInputString",
                                     "()Ljava/lang/String;"};
constexpr JavaMethod kJoinQQGroup{"com/cobbleweir/quillon/tolve", "joinQQGroup",
                                  "(Ljava/lang/String;)Z"};
constexpr JavaMethod kSayHello{"com/cobbleweir/quillon/tolve", "sayHello", "([Ljava/lang/String;)V"};
constexpr JavaMethod kGetLocalResPath{"com/cobbleweir/quillon/tolve", "GetLocalResPath",
                                      "()Ljava/lang/String;"};
constexpr JavaMethod kGetPhoneInfo{"com/cobbleweir/quillon/PhoneInfo", "getPhoneInfo",
                                   "()Ljava/lang/String;"};
constexpr JavaMethod kLoginByZhangyue{"sdk/morrin/MorrinIReader", "loginByZhangyue", "(Z)V"};
constexpr JavaMethod kEntryLogin{"sdk/morrin/MorrinPlatformEntry", "login", "()V"};
constexpr JavaMethod kDoSetSdkKey{"sdk/morrin/MorrinPlatformEntry", "doSetSdkKey",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
// The values go in the order kind, server id, name, role id, role name, level. Four of them are
// strings, so the signature would not catch a swap.
constexpr JavaMethod kCollectRoleLoginInfo{
    "sdk/morrin/MorrinPlatformEntry", "collectRoleLoginInfo",
    "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
constexpr JavaMethod kInitLoginAccount{"sdk/morrin/MorrinPlatformEntry", "initLoginAccount",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V"};
constexpr JavaMethod kSetActorLevel{"sdk/morrin/MorrinPlatformEntry", "setActorLevel", "(I)V"};
constexpr JavaMethod kDoPurchase{"sdk/morrin/MorrinPlatformEntry", "doPurchase", "(II)V"};
}  // namespace JavaMethods

}  // namespace Platform
}  // namespace Dunmarrow
