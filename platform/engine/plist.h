#pragma once
// Property lists: the XML plist format read into a tree of values (dictionaries, arrays,
// strings, numbers, booleans, data, dates). Sprite-frame sheets and the string tables use it.
//
// Files are outside input: a malformed or truncated file is an error with a line number,
// never a crash; nesting is limited so a hostile file cannot exhaust the stack.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Boolean, Data, Date, Array, Dictionary };
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue string(std::string text, Type type = Type::String);
    static PlistValue integer(int64_t v);
    static PlistValue real(double v);
    static PlistValue boolean(bool v);
    static PlistValue data(std::vector<uint8_t> bytes);
    static PlistValue array(Array items);
    static PlistValue dictionary(Dictionary items);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isString() const { return type_ == Type::String; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }

    // The text of a string or date; "" for other kinds.
    const std::string& asString() const;
    int64_t asInteger() const;  // integers and booleans; reals truncated; else 0
    double asReal() const;      // numbers and booleans; else 0
    bool asBool() const;        // booleans, non-zero numbers
    const std::vector<uint8_t>& asData() const;
    const Array& asArray() const;            // empty for other kinds
    const Dictionary& asDictionary() const;  // empty for other kinds

    // Dictionary member or nullptr (also for a value that is not a dictionary).
    const PlistValue* find(const std::string& key) const;

private:
    Type type_ = Type::Null;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<Array> array_;
    std::shared_ptr<Dictionary> dict_;
};

struct PlistResult {
    bool ok = false;
    PlistValue root;
    std::string error;  // "line N: what", when not ok
};

class Plist {
public:
    // Deeper nesting than this is refused.
    static constexpr int kMaxDepth = 128;

    static PlistResult parse(std::string_view xml);

    // Reads a file found along the resource search paths (or an absolute path). A missing
    // file, a parse error or a root that is not a dictionary gives an empty dictionary and
    // one console line naming the file.
    static PlistValue::Dictionary dictionaryFromFile(const std::string& name);
};

}  // namespace eng
