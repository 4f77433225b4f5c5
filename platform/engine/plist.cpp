/*
 * Turns XML property-list text into a tree of tagged values and serves typed reads from that tree.
 * One parser object makes a single forward pass: a shared cursor moves through the text while tags
 * choose a reader, and dictionaries and arrays call back into the same value reader for their
 * members. The first failure sets a sticky flag that unwinds the recursion, and the partial tree
 * is then dropped in favour of a line-numbered message. File loading wraps the parse and reduces
 * each failure to an empty dictionary and a console line.
 */
#include "engine/plist.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/console.h"
#include "engine/file_utils.h"

namespace eng {

namespace {

// Shared empty results for the accessors that return references: a value of the wrong kind needs
// something that outlives the call to refer to.
const std::string kEmptyString;
const std::vector<uint8_t> kEmptyBytes;
const PlistValue::Array kEmptyArray;
const PlistValue::Dictionary kEmptyDict;

// A small pull parser over the subset of XML that property lists use: elements, text,
// character references, comments, CDATA, the declaration and the document type.
class Parser {
public:
    // Keeps a view and not a copy, so the text must stay alive until run returns. The cursor and
    // the failure state are never reset, so one parser serves one document.
    explicit Parser(std::string_view in) : in_(in) {}

    // Accepts either a plist wrapper around one value or a bare value. Both start at depth 1, so
    // the wrapper does not count towards the nesting limit. Only spaces, comments and processing
    // instructions may follow.
    PlistResult run() {
        PlistResult r;
        skipProlog();
        Tag tag;
        if (!failed_ && readTag(tag)) {
            if (tag.name == "plist" && !tag.closing) {
                if (tag.selfClosing) {
                    r.root = PlistValue();
                } else {
                    Tag inner;
                    if (!readTag(inner)) return finish(r);
                    if (inner.closing && inner.name == "plist") {
                        r.root = PlistValue();  // an empty plist holds nothing
                    } else {
                        r.root = value(inner, 1);
                        expectClose("plist");
                    }
                }
            } else if (!tag.closing) {
                r.root = value(tag, 1);  // a bare value without the plist wrapper
            } else {
                fail("unexpected </" + tag.name + ">");
            }
        }
        if (!failed_) {
            // If this skip itself fails, the cursor is already at the end, so the check below adds
            // nothing and the unterminated-markup error stands.
            skipMisc();
            if (pos_ < in_.size()) fail("content after the end of the document");
        }
        return finish(r);
    }

private:
    // One tag as read: <a> sets neither flag, </a> sets closing, <a/> sets selfClosing. readTag
    // refuses a tag with both.
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    PlistResult& finish(PlistResult& r) {
        r.ok = !failed_;
        if (failed_) {
            r.root = PlistValue();
            r.error = "line " + std::to_string(lineAt(errorPos_)) + ": " + error_;
        }
        return r;
    }

    int lineAt(size_t pos) const {
        int line = 1;
        for (size_t i = 0; i < pos && i < in_.size(); ++i)
            if (in_[i] == '\n') ++line;
        return line;
    }

    // Only the first failure is kept, with the cursor at that moment; later ones are consequences
    // of it. Nothing is thrown, so callers must test failed_ or a false return before using what
    // they read.
    void fail(const std::string& what) {
        if (failed_) return;
        failed_ = true;
        error_ = what;
        errorPos_ = pos_;
    }

    // Near the end of input substr returns a shorter piece, which simply does not match. It needs
    // pos_ to be no greater than the input size, since substr throws beyond that.
    bool startsWith(std::string_view s) const { return in_.substr(pos_, s.size()) == s; }

    void skipSpace() {
        while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\r' ||
                                     in_[pos_] == '\n'))
            ++pos_;
    }

    // Moves the cursor just after the given terminator.
    bool skipPast(std::string_view end) {
        const size_t at = in_.find(end, pos_);
        if (at == std::string_view::npos) {
            // Reported before the cursor jumps to the end, so the error names the line where the
            // markup opened and not the last line of the document.
            fail("unterminated markup");
            pos_ = in_.size();
            return false;
        }
        pos_ = at + end.size();
        return true;
    }

    // Comments and processing instructions between elements.
    void skipMisc() {
        // Loops because spaces, comments and instructions can alternate in any order. It returns
        // nothing, so callers look at failed_ to tell an unterminated comment from a normal stop.
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return;
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return;
            } else {
                return;
            }
        }
    }

    void skipProlog() {
        // A UTF-8 byte order mark counts only at the very start; left in place, it would be taken
        // for text before the first element.
        if (startsWith("\xEF\xBB\xBF")) pos_ += 3;
        for (;;) {
            skipMisc();
            if (failed_) return;
            if (startsWith("<!DOCTYPE")) {
                // No internal subset in property lists; a '[' would need more than this.
                if (!skipPast(">")) return;
            } else {
                return;
            }
        }
    }

    // Reads the next tag, skipping comments; false at the end of input (an error).
    bool readTag(Tag& tag) {
        skipMisc();
        if (failed_) return false;
        if (pos_ >= in_.size()) {
            fail("unexpected end of the document");
            return false;
        }
        if (in_[pos_] != '<') {
            fail("text where an element was expected");
            return false;
        }
        ++pos_;
        // Clears flags and name left by an earlier read into the same object.
        tag = Tag();
        if (pos_ < in_.size() && in_[pos_] == '/') {
            tag.closing = true;
            ++pos_;
        }
        const size_t nameStart = pos_;
        // The name stops at the first other character, so both <true/> and <plist version="1.0">
        // give just the name. A stray <! or <? yields an empty name and fails below.
        while (pos_ < in_.size() && (std::isalnum(static_cast<unsigned char>(in_[pos_])) ||
                                     in_[pos_] == '_' || in_[pos_] == '-' || in_[pos_] == ':'))
            ++pos_;
        tag.name.assign(in_.substr(nameStart, pos_ - nameStart));
        if (tag.name.empty()) {
            fail("an element without a name");
            return false;
        }
        // Attributes (plist version="1.0") are not used; skip to the end of the tag, minding quotes.
        char quote = 0;
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
            ++pos_;
        }
        if (pos_ >= in_.size()) {
            fail("unterminated tag <" + tag.name + ">");
            return false;
        }
        // In <true/> the character before '>' is the slash. In <plist a="/"> it is the quote, so
        // that tag stays open. The index is valid because '<' has already been consumed.
        if (in_[pos_ - 1] == '/' && !quote) tag.selfClosing = true;
        ++pos_;  // '>'
        if (tag.closing && tag.selfClosing) {
            fail("malformed closing tag </" + tag.name + ">");
            return false;
        }
        return true;
    }

    // Consumes the next tag and requires it to close the named element. Spaces and comments before
    // it are allowed, so <true> </true> is accepted, but text or a child element fails.
    void expectClose(const std::string& name) {
        if (failed_) return;
        Tag t;
        if (!readTag(t)) return;
        if (!t.closing || t.name != name) fail("expected </" + name + ">, found <" +
                                               std::string(t.closing ? "/" : "") + t.name + ">");
    }

    // Writes one code point as one to four bytes: 0x20AC becomes E2 82 AC. The caller must already
    // have excluded surrogates and values above 0x10FFFF, as entity does.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Starts with the cursor on '&' and leaves it after ';'. For &#x41; the digits are 41 in base
    // 16, which appends 'A'. On failure the cursor stays on '&', so the error names that line.
    bool entity(std::string& out) {
        const size_t semi = in_.find(';', pos_);
        // The length limit keeps a bare '&' from pairing with a semicolon far away in the text; at
        // most 11 characters may stand between the two.
        if (semi == std::string_view::npos || semi - pos_ > 12) {
            fail("unterminated character reference");
            return false;
        }
        const std::string_view ref = in_.substr(pos_ + 1, semi - pos_ - 1);
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            const std::string digits(ref.substr(hex ? 2 : 1));
            char* end = nullptr;
            // strtoul sets errno on overflow but does not clear it on success, so a stale value
            // would reject good digits.
            errno = 0;
            const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            if (digits.empty() || *end != '\0' || errno != 0 || cp == 0 || cp > 0x10FFFF ||
                (cp >= 0xD800 && cp <= 0xDFFF)) {
                fail("bad character reference &" + std::string(ref) + ";");
                return false;
            }
            appendUtf8(out, static_cast<uint32_t>(cp));
        } else {
            fail("unknown entity &" + std::string(ref) + ";");
            return false;
        }
        pos_ = semi + 1;
        return true;
    }

    // Text up to the closing tag of `name`, with references resolved and CDATA kept as is.
    std::string text(const std::string& name) {
        std::string out;
        // The only loop condition is the failure flag, so a bad reference or an unterminated
        // comment ends it without extra checks. Comments vanish from the result: a<!-- x -->b
        // gives ab.
        while (!failed_) {
            if (pos_ >= in_.size()) {
                fail("unexpected end inside <" + name + ">");
                break;
            }
            const char c = in_[pos_];
            if (c == '&') {
                entity(out);
            } else if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    const size_t start = pos_ + 9;
                    const size_t end = in_.find("]]>", start);
                    if (end == std::string_view::npos) {
                        fail("unterminated CDATA");
                        break;
                    }
                    out.append(in_.substr(start, end - start));
                    pos_ = end + 3;
                } else if (startsWith("<!--")) {
                    skipPast("-->");
                } else {
                    // Any other markup must be the closing tag, so a child element inside a string
                    // or key is an error. The closing tag is consumed here and callers must not
                    // expect it again.
                    expectClose(name);
                    break;
                }
            } else {
                out += c;
                ++pos_;
            }
        }
        return out;
    }

    // Used for numbers only; strings and dates keep their surrounding spaces.
    static std::string trimmed(const std::string& s) {
        const size_t b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return std::string();
        const size_t e = s.find_last_not_of(" \t\r\n");
        return s.substr(b, e - b + 1);
    }

    // Collects six bits per character and emits a byte whenever eight are ready. With TWFu, T is
    // 19 and W is 22, so acc is 1238 with 12 bits; shifting right by 4 gives 77, the byte for 'M'.
    // Old high bits in acc are harmless because of the mask. Bits left over at the end are
    // dropped.
    static bool decodeBase64(const std::string& in, std::vector<uint8_t>& out) {
        uint32_t acc = 0;
        int bits = 0;
        bool padding = false;
        for (char c : in) {
            int v;
            if (c >= 'A' && c <= 'Z') v = c - 'A';
            else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
            else if (c >= '0' && c <= '9') v = c - '0' + 52;
            else if (c == '+') v = 62;
            else if (c == '/') v = 63;
            else if (c == '=') { padding = true; continue; }
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            else return false;
            if (padding) return false;  // data after the padding
            acc = (acc << 6) | static_cast<uint32_t>(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
            }
        }
        return true;
    }

    // Reads the element whose opening tag the caller has just consumed, up to and including its
    // closing tag. After a failure the returned value means nothing, so callers check failed_
    // before storing it.
    PlistValue value(const Tag& tag, int depth) {
        if (failed_) return PlistValue();
        // dict and array pass depth + 1 back here, so this one test bounds the whole recursion.
        // Depth 128 is still accepted and 129 is refused.
        if (depth > Plist::kMaxDepth) {
            fail("nesting deeper than " + std::to_string(Plist::kMaxDepth));
            return PlistValue();
        }
        if (tag.closing) {
            fail("unexpected </" + tag.name + ">");
            return PlistValue();
        }
        // Refers to the caller's tag, which stays unchanged while nested elements are read because
        // each reader uses its own Tag.
        const std::string& n = tag.name;
        if (n == "true" || n == "false") {
            if (!tag.selfClosing) expectClose(n);
            return PlistValue::boolean(n == "true");
        }
        if (n == "dict") return tag.selfClosing ? PlistValue::dictionary({}) : dict(depth);
        if (n == "array") return tag.selfClosing ? PlistValue::array({}) : array(depth);
        if (n == "string" || n == "date") {
            // If the text fails, the value built from it is still returned; the failure flag makes
            // the callers discard it. Dates are kept as unparsed text.
            const std::string t = tag.selfClosing ? std::string() : text(n);
            return PlistValue::string(t, n == "date" ? PlistValue::Type::Date
                                                      : PlistValue::Type::String);
        }
        if (n == "integer") {
            const std::string t = trimmed(tag.selfClosing ? std::string() : text(n));
            if (failed_) return PlistValue();
            char* end = nullptr;
            errno = 0;
            const long long v = std::strtoll(t.c_str(), &end, 10);
            // The number must use up the whole trimmed text, so 12abc and 0x10 fail, as does an
            // empty or self-closing element. By now the closing tag is consumed, so the reported
            // line is where that tag ends.
            if (t.empty() || *end != '\0' || errno == ERANGE) {
                fail("bad integer \"" + t + "\"");
                return PlistValue();
            }
            return PlistValue::integer(v);
        }
        if (n == "real") {
            const std::string t = trimmed(tag.selfClosing ? std::string() : text(n));
            if (failed_) return PlistValue();
            char* end = nullptr;
            const double v = std::strtod(t.c_str(), &end);
            if (t.empty() || *end != '\0') {
                fail("bad real \"" + t + "\"");
                return PlistValue();
            }
            return PlistValue::real(v);
        }
        if (n == "data") {
            const std::string t = tag.selfClosing ? std::string() : text(n);
            std::vector<uint8_t> bytes;
            if (!failed_ && !decodeBase64(t, bytes)) {
                fail("bad base64 in <data>");
                return PlistValue();
            }
            return PlistValue::data(std::move(bytes));
        }
        fail("unknown element <" + n + ">");
        return PlistValue();
    }

    // Reads strict pairs of key and value until the closing tag. Items gather in a local map and
    // become a value only when complete, so every early return discards them.
    PlistValue dict(int depth) {
        PlistValue::Dictionary items;
        for (;;) {
            Tag t;
            if (!readTag(t)) return PlistValue();
            if (t.closing && t.name == "dict") break;
            if (t.closing || t.name != "key") {
                fail("expected <key> in <dict>, found <" + std::string(t.closing ? "/" : "") +
                     t.name + ">");
                return PlistValue();
            }
            // <key/> is accepted as the empty key. Otherwise text also consumes </key>, leaving
            // the cursor in front of the value.
            std::string key = t.selfClosing ? std::string() : text("key");
            Tag vt;
            if (failed_ || !readTag(vt)) return PlistValue();
            if (vt.closing) {
                fail("key \"" + key + "\" has no value");
                return PlistValue();
            }
            PlistValue v = value(vt, depth + 1);
            if (failed_) return PlistValue();
            items[std::move(key)] = std::move(v);  // a repeated key keeps the last value
        }
        return PlistValue::dictionary(std::move(items));
    }

    // Elements keep document order.
    PlistValue array(int depth) {
        PlistValue::Array items;
        for (;;) {
            Tag t;
            if (!readTag(t)) return PlistValue();
            if (t.closing && t.name == "array") break;
            // A closing tag other than </array> also arrives here, and value rejects it as
            // unexpected.
            PlistValue v = value(t, depth + 1);
            if (failed_) return PlistValue();
            items.push_back(std::move(v));
        }
        return PlistValue::array(std::move(items));
    }

    // The cursor pos_ only moves forward and stays within 0 and the input size, which startsWith
    // and the direct indexing rely on.
    std::string_view in_;
    size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
    size_t errorPos_ = 0;
};

}  // namespace

// The type is meant to be String or Date; with another one asString would return the empty string
// despite the stored text.
PlistValue PlistValue::string(std::string text, Type type) {
    PlistValue v;
    v.type_ = type;
    v.text_ = std::move(text);
    return v;
}

// Fills both number fields so that either accessor answers without converting. Above 2 to the 53rd
// the double may be rounded, so exact reads need asInteger.
PlistValue PlistValue::integer(int64_t n) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = n;
    v.real_ = static_cast<double>(n);
    return v;
}

// Stores the truncated integer alongside: 2.9 reads as 2 and -2.9 as -2. NaN fails both
// comparisons and, like values out of range, gives 0.
PlistValue PlistValue::real(double d) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = d;
    // Truncation is only defined inside the integer range.
    v.integer_ = (d > -9.2e18 && d < 9.2e18) ? static_cast<int64_t>(d) : 0;
    return v;
}

PlistValue PlistValue::boolean(bool b) {
    PlistValue v;
    v.type_ = Type::Boolean;
    v.integer_ = b ? 1 : 0;
    v.real_ = b ? 1.0 : 0.0;
    return v;
}

PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    v.bytes_ = std::move(bytes);
    return v;
}

// The container sits behind a shared pointer, so copying a value copies a pointer and not the
// subtree. Sharing goes unnoticed because no method changes a container once it is built.
PlistValue PlistValue::array(Array items) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::make_shared<Array>(std::move(items));
    return v;
}

PlistValue PlistValue::dictionary(Dictionary items) {
    PlistValue v;
    v.type_ = Type::Dictionary;
    v.dict_ = std::make_shared<Dictionary>(std::move(items));
    return v;
}

// Dates are readable here although isString is false for them. The reference points into this
// value, so it must not outlive it.
const std::string& PlistValue::asString() const {
    return (type_ == Type::String || type_ == Type::Date) ? text_ : kEmptyString;
}

int64_t PlistValue::asInteger() const {
    return (type_ == Type::Integer || type_ == Type::Real || type_ == Type::Boolean) ? integer_ : 0;
}

double PlistValue::asReal() const {
    return (type_ == Type::Integer || type_ == Type::Real || type_ == Type::Boolean) ? real_ : 0.0;
}

// Goes through the double so that 0.5 counts as true, though asInteger gives 0 for it. A string is
// false whatever its text.
bool PlistValue::asBool() const { return asReal() != 0.0; }

const std::vector<uint8_t>& PlistValue::asData() const {
    return type_ == Type::Data ? bytes_ : kEmptyBytes;
}

const PlistValue::Array& PlistValue::asArray() const {
    return (type_ == Type::Array && array_) ? *array_ : kEmptyArray;
}

const PlistValue::Dictionary& PlistValue::asDictionary() const {
    return (type_ == Type::Dictionary && dict_) ? *dict_ : kEmptyDict;
}

// Unlike the accessors, this separates a missing key from an empty value. The pointer stays valid
// while some value sharing the dictionary is alive.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dictionary || !dict_) return nullptr;
    const auto it = dict_->find(key);
    return it == dict_->end() ? nullptr : &it->second;
}

PlistResult Plist::parse(std::string_view xml) { return Parser(xml).run(); }

PlistValue::Dictionary Plist::dictionaryFromFile(const std::string& name) {
    bool ok = false;
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(name, &ok, kMaxDocumentResource);
    // Tested apart from the bytes, because a file that is read but empty goes on to the parser and
    // gets its own error message.
    if (!ok) {
        Console::writef("plist: cannot read %s", name.c_str());
        return {};
    }
    // The parser only views these bytes, which live until the function returns, while the
    // resulting tree owns its strings.
    const PlistResult r =
        parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!r.ok) {
        Console::writef("plist: %s: %s", name.c_str(), r.error.c_str());
        return {};
    }
    // An empty plist parses successfully to a null root, so it is reported here and not as a parse
    // error.
    if (!r.root.isDictionary()) {
        Console::writef("plist: %s: the root is not a dictionary", name.c_str());
        return {};
    }
    // Returned by value because r ends with this call; the top-level map is copied, while nested
    // arrays and dictionaries are shared.
    return r.root.asDictionary();
}

}  // namespace eng
