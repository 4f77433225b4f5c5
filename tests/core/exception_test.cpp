/*
 * Runs the same checks over four exception classes through a table of factories, then looks at
 * message building, nested errors and catching by base class. Objects are handled mostly through
 * the base type, so names, clones and rethrows have to come from the dynamic type. The
 * nested-error test destroys the original first and reads its copy afterwards, which works only
 * when each exception owns a deep copy of its cause.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Core/Exception.h"

using namespace Dunmarrow;

namespace {

// One row of the class table. The two functions hide the concrete type, so a single loop can
// create and recognise objects of each class.
struct Kind {
    const char* kindName;
    const char* classFragment;  // part of the mangled type name
    std::function<Exception*(const std::string&, int)> make;
    std::function<bool(const Exception&)> isOwnClass;  // via rethrow
};

template <class E>
Kind kind(const char* name, const char* fragment) {
    return {name, fragment,
            [](const std::string& m, int c) -> Exception* {
                // An empty message selects the constructor that takes only a code, so make("", 7)
                // yields an exception that was never given a text.
                return m.empty() ? new E(c) : new E(m, c);
            },
            [](const Exception& e) {
                try {
                    e.rethrow();
                } catch (const E& caught) {
                    // A handler for E also accepts classes derived from E, so the exact type is
                    // compared too. An IOException caught as Exception would fail here, as would a
                    // rethrow that sliced the object.
                    return typeid(caught) == typeid(E) && caught.code() == e.code();
                } catch (...) {
                }
                return false;
            }};
}

// Mangled names carry the length of the identifier in front of it. That keeps "9Exception" from
// matching inside "14LogicException", although the plain word occurs in both.
const Kind kKinds[] = {
    kind<Exception>("Exception", "9Exception"),
    kind<LogicException>("Logic exception", "14LogicException"),
    kind<RuntimeException>("Runtime exception", "16RuntimeException"),
    kind<IOException>("I/O error", "11IOException"),
};

}  // namespace

TEST(ExceptionTest, EveryClassHasItsNamesTextAndOwnCopies) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.kindName);
        std::unique_ptr<Exception> bare(k.make("", 7));
        EXPECT_STREQ(bare->name(), k.kindName);
        EXPECT_STREQ(bare->what(), k.kindName);
        EXPECT_EQ(bare->displayText(), k.kindName);  // no colon without a message
        EXPECT_EQ(bare->code(), 7);
        EXPECT_NE(std::string(bare->className()).find(k.classFragment), std::string::npos)
            << bare->className();

        std::unique_ptr<Exception> withText(k.make("socket closed", 9));
        EXPECT_STREQ(withText->what(), k.kindName);  // never the message
        EXPECT_EQ(withText->displayText(), std::string(k.kindName) + ": socket closed");

        std::unique_ptr<Exception> copy(withText->clone());
        // typeid on a dereferenced base pointer gives the dynamic type, so a clone that copied
        // only the base part would be noticed.
        EXPECT_EQ(typeid(*copy), typeid(*withText));
        EXPECT_EQ(copy->message(), "socket closed");
        EXPECT_TRUE(k.isOwnClass(*withText));
    }
}

TEST(ExceptionTest, ArgumentJoinsTheMessage) {
    struct Case {
        const char* message;
        const char* argument;
        const char* expected;
    };
    const Case cases[] = {
        {"m", "", "m"},
        {"m", "a", "m: a"},
        {"", "a", ": a"},  // the constructor always puts ": " before an argument
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuntimeException(c.message, c.argument, 3).message(), c.expected) << c.argument;
    }

    const Case extended[] = {
        {"m", "", "m"},
        {"m", "a", "m: a"},
        {"", "a", "a"},  // extending an empty message adds no separator
    };
    for (const Case& c : extended) {
        RuntimeException e{std::string(c.message)};
        e.extendedMessage(c.argument);
        EXPECT_EQ(e.message(), c.expected) << c.message << "+" << c.argument;
    }
}

TEST(ExceptionTest, NestedErrorIsDeepCopiedAndOwned) {
    const IOException cause("read failed", 5);
    // Allocated by hand so that it can be destroyed below while its copy is still alive.
    auto* outer = new LogicException("load table", cause, 2);
    ASSERT_NE(outer->nested(), nullptr);
    EXPECT_NE(outer->nested(), &cause);
    // The cause is passed by reference and copied with its full type, not cut down to a base
    // class.
    EXPECT_EQ(typeid(*outer->nested()), typeid(IOException));

    LogicException copy(*outer);
    ASSERT_NE(copy.nested(), nullptr);
    EXPECT_NE(copy.nested(), outer->nested());
    {
        LogicException assigned(1);
        // The target was built from a code alone and has no nested error yet; assignment must give
        // it a copy of its own. It is destroyed at the end of this block, before outer is, so a
        // shared pointer would be deleted twice.
        assigned = *outer;
        EXPECT_NE(assigned.nested(), outer->nested());
        const LogicException& same = assigned;
        // Both sides are the same object. Releasing the old nested error before copying it would
        // lose or corrupt it.
        assigned = same;  // self-assignment keeps the nested error
        ASSERT_NE(assigned.nested(), nullptr);
        EXPECT_EQ(assigned.nested()->displayText(), "I/O error: read failed");
    }
    delete outer;  // the copy's nested error is its own
    EXPECT_EQ(copy.nested()->displayText(), "I/O error: read failed");
    EXPECT_EQ(copy.nested()->code(), 5);
    EXPECT_EQ(copy.code(), 2);
}

TEST(ExceptionTest, IOErrorIsCaughtAsItsBases) {
    try {
        throw IOException("no route", 4);
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.displayText(), "I/O error: no route");
    }
    try {
        throw IOException(4);
    } catch (const std::exception& e) {
        // Even through std::exception, what() gives the class's display name.
        EXPECT_STREQ(e.what(), "I/O error");
    }
}
