#include "java/java_side.h"

#include <gtest/gtest.h>

namespace {

using javaside::Args;
using javaside::JavaSide;
using javaside::Kind;
using javaside::Signature;
using javaside::Value;

const char* kTolve = "com/cobbleweir/quillon/tolve";

class JavaSideTest : public ::testing::Test {
protected:
    void SetUp() override { JavaSide::instance().reset(); }
    void TearDown() override { JavaSide::instance().reset(); }
};

TEST(JavaSignature, ParsesTheKindsTheGameUses) {
    struct Case {
        const char* text;
        bool valid;
        std::vector<Kind> params;
        Kind result;
    };
    // The refused texts each break one rule: nothing at all, no result, void as a parameter, a
    // kind outside the set (J, Object), text left over after the result, and a missing closing
    // bracket.
    const Case cases[] = {
        {"()V", true, {}, Kind::Void},
        {"()Ljava/lang/String;", true, {}, Kind::String},
        {"(Ljava/lang/String;)Z", true, {Kind::String}, Kind::Boolean},
        {"([Ljava/lang/String;)V", true, {Kind::StringArray}, Kind::Void},
        {"(Z)V", true, {Kind::Boolean}, Kind::Void},
        {"(II)V", true, {Kind::Int, Kind::Int}, Kind::Void},
        {"(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", true,
         {Kind::Int, Kind::String, Kind::String, Kind::String, Kind::String, Kind::Int}, Kind::Void},
        {"", false, {}, Kind::Void},
        {"()", false, {}, Kind::Void},
        {"(V)V", false, {}, Kind::Void},
        {"(J)V", false, {}, Kind::Void},
        {"(Ljava/lang/Object;)V", false, {}, Kind::Void},
        {"()VV", false, {}, Kind::Void},
        {"(I", false, {}, Kind::Void},
    };
    for (const Case& c : cases) {
        const Signature s = Signature::parse(c.text);
        EXPECT_EQ(s.valid, c.valid) << c.text;
        // For a refused text the parameters and result aren't checked, so the values in those rows
        // are fillers.
        if (!c.valid) continue;
        EXPECT_EQ(s.params, c.params) << c.text;
        EXPECT_EQ(s.result, c.result) << c.text;
    }
}

TEST_F(JavaSideTest, AMissingMethodDoesNothingAndGivesTheEmptyValueOfItsKind) {
    auto& side = JavaSide::instance();
    struct Case {
        const char* signature;
        Args args;
        Kind kind;
    };
    const Case cases[] = {
        {"()Ljava/lang/String;", {}, Kind::String},
        {"(Ljava/lang/String;)Z", {Value::string("key")}, Kind::Boolean},
        {"(Z)V", {Value::boolean(false)}, Kind::Void},
    };
    for (const Case& c : cases) {
        // The kind of the result can come from nowhere but the signature here, since no method is
        // installed: ")Z" gives a Boolean whose flag is false, ")V" gives Void.
        const Value v = side.callStatic(kTolve, "nothingHere", c.signature, c.args);
        EXPECT_EQ(v.kind, c.kind) << c.signature;
        EXPECT_EQ(v.text, "");
        EXPECT_FALSE(v.flag);
    }
    const auto calls = side.calls();
    ASSERT_EQ(calls.size(), 3u);
    // Unanswered calls are kept in the record as well, marked as such.
    for (const auto& c : calls) EXPECT_FALSE(c.answered);
}

TEST_F(JavaSideTest, AnInstalledAnswerGetsTheArgumentsAndEveryCallIsRecorded) {
    auto& side = JavaSide::instance();
    std::vector<std::string> seen;
    side.install(kTolve, "OpenAlterEditText", "([Ljava/lang/String;)V", [&](const Args& a) {
        // A string array is one argument that carries several texts, so the three strings arrive
        // together in the first argument.
        seen = a.at(0).texts;
        return Value::none();
    });
    side.install(kTolve, "GetLocalResPath", "()Ljava/lang/String;",
                 [](const Args&) { return Value::string("/sdcard/game"); });

    side.callStatic(kTolve, "OpenAlterEditText", "([Ljava/lang/String;)V",
                    {Value::strings({"title", "hint", "now"})});
    EXPECT_EQ(seen, (std::vector<std::string>{"title", "hint", "now"}));
    EXPECT_EQ(side.callStatic(kTolve, "GetLocalResPath", "()Ljava/lang/String;").text,
              "/sdcard/game");
    // Same name, other signature: a different method, which nobody answers.
    EXPECT_EQ(side.callStatic(kTolve, "GetLocalResPath", "()V").kind, Kind::Void);

    // This filter goes by name alone, so it returns both calls, though their signatures make them
    // different methods. The one with the String result was answered, the Void one was not.
    const auto calls = side.callsTo("GetLocalResPath");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].answered);
    EXPECT_FALSE(calls[1].answered);
    EXPECT_EQ(side.calls().size(), 3u);
    // Clears the record of calls but leaves the installed answers, as the next check shows.
    side.clearCalls();
    EXPECT_TRUE(side.calls().empty());
    EXPECT_TRUE(side.hasMethod(kTolve, "GetLocalResPath", "()Ljava/lang/String;"));
    side.remove(kTolve, "GetLocalResPath", "()Ljava/lang/String;");
    EXPECT_FALSE(side.hasMethod(kTolve, "GetLocalResPath", "()Ljava/lang/String;"));
}

TEST_F(JavaSideTest, ArgumentsOrAnswersThatDoNotFitTheSignatureAreRefused) {
    auto& side = JavaSide::instance();
    int ran = 0;
    side.install(kTolve, "joinQQGroup", "(Ljava/lang/String;)Z", [&](const Args&) {
        ++ran;
        return Value::boolean(true);
    });
    side.install(kTolve, "GetInputString", "()Ljava/lang/String;",
                 [](const Args&) { return Value::integer(5); });  // wrong kind

    // First no argument where one is due, then one of the wrong kind. The handler would return
    // true, so a false flag together with ran still at 0 shows that it wasn't entered.
    EXPECT_FALSE(side.callStatic(kTolve, "joinQQGroup", "(Ljava/lang/String;)Z", {}).flag);
    EXPECT_FALSE(side.callStatic(kTolve, "joinQQGroup", "(Ljava/lang/String;)Z",
                                 {Value::integer(1)}).flag);
    EXPECT_EQ(ran, 0);
    // The same method with a fitting argument does run, so the two refusals above are due to the
    // arguments and not to a failed lookup.
    EXPECT_TRUE(side.callStatic(kTolve, "joinQQGroup", "(Ljava/lang/String;)Z",
                                {Value::string("k")}).flag);
    EXPECT_EQ(ran, 1);
    // The handler answers with the integer 5 where the signature promises a String; the caller
    // receives an empty String, so it can rely on the kind it asked for.
    const Value v = side.callStatic(kTolve, "GetInputString", "()Ljava/lang/String;");
    EXPECT_EQ(v.kind, Kind::String);
    EXPECT_EQ(v.text, "");
}

}  // namespace
