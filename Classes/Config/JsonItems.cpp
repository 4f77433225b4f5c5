/*
 * Wraps rapidjson so that an unreadable file or a missing or mistyped member becomes a false
 * result. readJsonObjectFile loads the bytes, measures their nesting with jsonNestingDepth and
 * only then parses; the member readers work on the resulting tree, checking for an object, the
 * member and its type before touching the output.
 */
#include "Config/JsonItems.h"

#include <rapidjson/error/en.h>

#include <vector>

#include "Core/Logger.h"
#include "engine/file_utils.h"

namespace Dunmarrow {
namespace Config {

bool rapidjson_getIntegerItem(const rapidjson::Value& value, const char* name, int& out) {
    // FindMember asserts on anything but an object, so this test comes first; array entries of any
    // kind can then be passed in.
    if (!value.IsObject()) return false;
    const auto it = value.FindMember(name);
    // IsInt refuses 5.0, "5" and numbers outside 32 bits such as 3000000000.
    if (it == value.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}

bool rapidjson_getUint64Item(const rapidjson::Value& value, const char* name, uint64_t& out) {
    if (!value.IsObject()) return false;
    const auto it = value.FindMember(name);
    if (it == value.MemberEnd() || !it->value.IsUint64()) return false;
    out = it->value.GetUint64();
    return true;
}

bool rapidjson_getChildItemString(const rapidjson::Value& value, const char* name,
                                  std::string& out) {
    if (!value.IsObject()) return false;
    const auto it = value.FindMember(name);
    if (it == value.MemberEnd() || !it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Counts brackets without checking that they pair. For [{"a":"}"}] the depth goes to 1, then 2,
// the brace inside the string is ignored, and the result is 2.
size_t jsonNestingDepth(const char* text, size_t size, size_t stopPast) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest && (deepest = depth) > stopPast) return deepest;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool readJsonObjectFile(const char* name, rapidjson::Document& doc) {
    bool ok = false;
    const std::vector<uint8_t> bytes =
        eng::FileUtils::getInstance()->getFileData(name, &ok, eng::kMaxJsonResource);
    if (!ok || bytes.empty()) {
        Logger::LogError("read json file[%s] error!\n", name);
        return false;
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    // The settings nest a few levels; a deeper file is refused before any parsing, and the
    // parse is iterative besides, so no file can exhaust the stack.
    if (jsonNestingDepth(text, bytes.size(), kMaxJsonNesting) > kMaxJsonNesting) {
        Logger::LogError("read json file[%s] error: nested deeper than %zu levels; refused\n", name,
                         kMaxJsonNesting);
        return false;
    }
    // The length bounds the parse, so no terminating zero is needed, and strings are copied into
    // doc, which may outlive the bytes.
    doc.Parse<rapidjson::kParseIterativeFlag>(text, bytes.size());
    if (doc.HasParseError()) {
        Logger::LogError("GetParseError %s\n", rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    // An array or plain value at the root gives false without a log line.
    return doc.IsObject();
}

}  // namespace Config
}  // namespace Dunmarrow
