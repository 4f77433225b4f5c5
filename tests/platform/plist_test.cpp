/*
 * Checks the property-list reader in three stages: one document with many kinds of value, a table
 * of malformed documents that must fail with a line number, and lookup of dictionary files through
 * the search paths. Parsing from text answers with a result holding ok, error and root, while
 * dictionaryFromFile hands back a bare map, so its failures show as an empty map and a console
 * line. The file test captures that console output and resets the shared FileUtils before and
 * after.
 */
#include "engine/plist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/console.h"
#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

namespace {

using eng::Plist;
using eng::PlistValue;

TEST(Plist, ReadsEveryValueKind) {
    // The text opens with a UTF-8 byte order mark and a DOCTYPE, both of which the parser has to
    // step over to reach the root element.
    const char* xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" \"http://example.invalid/x.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<!-- a comment -->\n"
        "<dict>\n"
        "  <key>Number</key><string>3</string>\n"
        "  <key>text</key><string>a &lt;b&gt; &amp; &quot;c&quot; &#65;&#x4E2D;</string>\n"
        "  <key>cdata</key><string><![CDATA[<raw> & kept]]></string>\n"
        "  <key>empty</key><string/>\n"
        "  <key>int</key><integer> -42 </integer>\n"
        "  <key>real</key><real>0.85</real>\n"
        "  <key>yes</key><true/>\n"
        "  <key>no</key><false/>\n"
        "  <key>bytes</key><data>aGVs\nbG8=</data>\n"
        "  <key>when</key><date>2020-01-02T03:04:05Z</date>\n"
        "  <key>list</key><array><integer>1</integer><string>two</string><array/></array>\n"
        "  <key>inner</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>\n"
        "  <key>none</key><dict/>\n"
        "</dict>\n"
        "</plist>\n";
    const eng::PlistResult r = Plist::parse(xml);
    ASSERT_TRUE(r.ok) << r.error;
    const PlistValue& root = r.root;
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.find("Number")->asString(), "3");
    // Decimal 65 is the letter A, and hexadecimal 4E2D is one character that takes the three UTF-8
    // bytes E4 B8 AD, so character references must come out encoded and not cut to a single byte.
    EXPECT_EQ(root.find("text")->asString(), "a <b> & \"c\" A\xE4\xB8\xAD");
    EXPECT_EQ(root.find("cdata")->asString(), "<raw> & kept");
    EXPECT_EQ(root.find("empty")->asString(), "");
    // The source has a space on both sides of -42; the number is read without them.
    EXPECT_EQ(root.find("int")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(root.find("real")->asReal(), 0.85);
    EXPECT_TRUE(root.find("yes")->asBool());
    EXPECT_EQ(root.find("no")->type(), PlistValue::Type::Boolean);
    EXPECT_FALSE(root.find("no")->asBool());
    // The base64 text is split by a newline: aGVs gives hel and bG8= gives lo, so white space
    // inside the data must be skipped.
    const std::vector<uint8_t> hello{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(root.find("bytes")->asData(), hello);
    EXPECT_EQ(root.find("when")->type(), PlistValue::Type::Date);
    const auto& list = root.find("list")->asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInteger(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_TRUE(list[2].isArray());
    EXPECT_EQ(root.find("inner")->find("frame")->asString(), "{{0,0},{8,8}}");
    EXPECT_TRUE(root.find("none")->asDictionary().empty());
    EXPECT_EQ(root.find("missing"), nullptr);
    // Asking a value for another kind gives the empty value, never a crash.
    EXPECT_EQ(root.find("list")->asString(), "");
    // Calling find on a value that is not a dictionary gives nullptr, the same answer as for a
    // missing key, so a chained lookup has to check before it dereferences.
    EXPECT_EQ(root.find("text")->find("x"), nullptr);
}

TEST(Plist, RefusesMalformedDocumentsWithALineNumber) {
    struct Case {
        const char* name;
        std::string xml;
    };
    std::string deep = "<plist>";
    // Ten levels more than the limit, so the document still passes it if kMaxDepth is changed.
    for (int i = 0; i < Plist::kMaxDepth + 10; ++i) deep += "<array>";
    // Several rows sit just past what is valid: the overflowing integer has 20 digits while the
    // largest signed 64-bit value has 19, D800 is half of a surrogate pair and no character by
    // itself, and the unterminated entity lacks just its semicolon.
    const Case cases[] = {
        {"empty input", ""},
        {"truncated", "<plist><dict><key>a</key><string>x"},
        {"wrong closing tag", "<plist><dict><key>a</key><string>x</integer></dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"unknown element", "<plist><widget/></plist>"},
        {"bad integer", "<plist><integer>12ab</integer></plist>"},
        {"integer overflow", "<plist><integer>99999999999999999999</integer></plist>"},
        {"bad real", "<plist><real>x</real></plist>"},
        {"unknown entity", "<plist><string>&nope;</string></plist>"},
        {"unterminated entity", "<plist><string>&amp</string></plist>"},
        {"bad character reference", "<plist><string>&#xD800;</string></plist>"},
        {"bad base64", "<plist><data>@@@@</data></plist>"},
        {"unterminated comment", "<plist><!-- forever"},
        {"unterminated tag", "<plist><dict"},
        {"trailing content", "<plist><dict/></plist><dict/>"},
        {"text instead of element", "<plist>hello</plist>"},
        {"deep nesting", deep},
    };
    for (const Case& c : cases) {
        const eng::PlistResult r = Plist::parse(c.xml);
        EXPECT_FALSE(r.ok) << c.name;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a starts-with test.
        EXPECT_EQ(r.error.rfind("line ", 0), 0u) << c.name << ": " << r.error;
        // A failed parse must not hand out the part of the tree it had already built.
        EXPECT_TRUE(r.root.isNull()) << c.name;
    }
    const eng::PlistResult second = Plist::parse("<plist>\n<dict>\n<key>a</key>\n<bogus/>\n</dict></plist>");
    EXPECT_EQ(second.error.rfind("line 4:", 0), 0u) << second.error;
}

TEST(Plist, DictionaryFromFileFollowsSearchPathsAndRefusesOtherRoots) {
    dmtest::TempDir dir;
    auto write = [&](const std::string& name, const std::string& body) {
        std::ofstream(dir.file(name), std::ios::binary) << body;
    };
    write("good.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    write("list.plist", "<plist><array/></plist>");
    write("broken.plist", "<plist><dict>");
    auto* fu = eng::FileUtils::getInstance();
    fu->reset();
    // The temporary folder is the sole search path, so the bare file names below resolve there.
    fu->setSearchPaths({dir.path()});
    std::vector<std::string> lines;
    eng::Console::setSink([&](const std::string& l) { lines.push_back(l); });

    const auto good = Plist::dictionaryFromFile("good.plist");
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good.at("k").asString(), "v");
    const char* refused[] = {"list.plist", "broken.plist", "missing.plist"};
    for (const char* name : refused) {
        // Lines from the previous name are dropped, so a match must come from this call.
        lines.clear();
        EXPECT_TRUE(Plist::dictionaryFromFile(name).empty()) << name;
        bool named = false;
        for (const auto& l : lines) named = named || l.find(name) != std::string::npos;
        EXPECT_TRUE(named) << name;
    }
    eng::Console::setSink(nullptr);
    fu->reset();
}

}  // namespace
