/*
 * Reads C++ source text character by character and keeps the ordinary string literals that look
 * like paths of asset files. NamedResources takes the literals from StringLiterals, which runs a
 * fresh Lexer over the text, and filters them through IsResourcePath. The Lexer's helpers share
 * one position and one line counter, so a helper that steps over a newline must count it, or stop
 * before it and leave it to the loop in literals(). Directives, comments, character literals and
 * raw strings are passed over the same way but yield nothing.
 */
#include "resource_scan.h"

#include <algorithm>
#include <cctype>

namespace resourcecheck {

namespace {

// The folders of the sample assets the game loads from (tables/ holds sources, not resources).
const char* const kRoots[] = {"json/", "sound/", "localization/", "data/", "fonts/", "battle/", "quiz/"};
// Compared case by case as written, so "json/a.PNG" does not match.
const char* const kExtensions[] = {".png", ".jpg", ".json", ".ExportJson", ".plist", ".mp3",
                                   ".ogg", ".wav",  ".fnt",  ".txt"};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class Lexer {
public:
    explicit Lexer(const std::string& text) : s_(text) {}

    std::vector<SNamedPath> literals() {
        std::vector<SNamedPath> out;
        bool lineStart = true;  // only blanks so far on this line
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
                lineStart = true;
                continue;
            }
            // Tested before lineStart is cleared below; a # later in a line is ordinary code.
            if (c == '#' && lineStart) {
                skipDirective();
                continue;
            }
            if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
            if (c == '/' && peek(1) == '/') {
                // Stops on the newline, so the loop counts it and sets lineStart again.
                skipTo('\n');
            } else if (c == '/' && peek(1) == '*') {
                skipBlockComment();
            } else if (c == 'R' && peek(1) == '"' && !identifierBefore()) {
                skipRawString();
            } else if (c == '"') {
                // Taken before quoted() runs, which moves line_ on when the literal holds a
                // backslash-newline.
                const int at = line_;
                out.push_back({quoted('"'), at});
            } else if (c == '\'' && !digitBefore()) {
                // The body is dropped; the call only moves past it, so that the quote in '"' does
                // not open a string.
                quoted('\'');
            } else {
                ++i_;
            }
        }
        return out;
    }

private:
    char peek(size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

    bool identifierBefore() const {
        if (i_ == 0) return false;
        const unsigned char p = static_cast<unsigned char>(s_[i_ - 1]);
        // u8R"(..)", LR"(..)" are raw too; anything else before R makes R part of a name.
        return (std::isalnum(p) || p == '_') && !(p == '8' || p == 'L' || p == 'u' || p == 'U');
    }
    // 1'000'000: a digit separator, not a character literal.
    bool digitBefore() const { return i_ > 0 && std::isxdigit(static_cast<unsigned char>(s_[i_ - 1])); }

    void skipTo(char stop) {
        while (i_ < s_.size() && s_[i_] != stop) ++i_;
    }

    void skipBlockComment() {
        i_ += 2;
        while (i_ < s_.size() && !(s_[i_] == '*' && peek(1) == '/')) {
            if (s_[i_] == '\n') ++line_;
            ++i_;
        }
        i_ = std::min(s_.size(), i_ + 2);
    }

    // A directive runs to the end of its line, or further after a backslash.
    void skipDirective() {
        while (i_ < s_.size() && s_[i_] != '\n') {
            // The inner step lands on the newline and the outer one passes it, so the loop runs on
            // into the next line. A plain newline is left for literals() to count.
            if (s_[i_] == '\\' && peek(1) == '\n') {
                ++line_;
                ++i_;
            }
            ++i_;
        }
    }

    void skipRawString() {
        i_ += 2;  // R"
        std::string delimiter;
        while (i_ < s_.size() && s_[i_] != '(') delimiter += s_[i_++];
        // For R"x(...)x" this is )x", so a bare quote inside the text does not end it.
        const std::string close = ")" + delimiter + "\"";
        const size_t end = s_.find(close, i_);
        // Without a closer the rest of the text belongs to the raw string.
        const size_t stop = end == std::string::npos ? s_.size() : end + close.size();
        line_ += static_cast<int>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(i_),
                                             s_.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        i_ = stop;
    }

    // The body of a quoted literal; stops at its closing quote or, unterminated, at the line end.
    std::string quoted(char quote) {
        std::string body;
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            // Copies the backslash here and the character after it below without testing it, so \"
            // cannot end the literal.
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                body += s_[i_++];
                if (s_[i_] == '\n') ++line_;
            }
            body += s_[i_++];
        }
        // Only the closing quote is consumed; a newline stays for the loop, or it would go
        // uncounted.
        if (i_ < s_.size() && s_[i_] == quote) ++i_;
        return body;
    }

    // Not a copy: the text must outlive the Lexer, as it does in StringLiterals, where the Lexer
    // is a temporary.
    const std::string& s_;
    size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<SNamedPath> StringLiterals(const std::string& source) { return Lexer(source).literals(); }

bool IsResourcePath(const std::string& literal) {
    for (char c : literal) {
        // Escapes are kept as written, so any literal with an escape holds a backslash and is
        // refused too.
        if (c == '%' || c == '\\' || std::isspace(static_cast<unsigned char>(c))) return false;
    }
    const bool rooted = std::any_of(std::begin(kRoots), std::end(kRoots),
                                    [&](const char* root) { return startsWith(literal, root); });
    const bool typed = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                   [&](const char* ext) { return endsWith(literal, ext); });
    return rooted && typed;
}

std::vector<SNamedPath> NamedResources(const std::string& source) {
    std::vector<SNamedPath> found;
    for (SNamedPath& literal : StringLiterals(source)) {
        if (IsResourcePath(literal.path)) found.push_back(std::move(literal));
    }
    return found;
}

}  // namespace resourcecheck
