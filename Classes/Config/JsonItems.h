#pragma once
// Member readers for the JSON configuration: when the member exists and has the kind asked
// for, store it and return true; otherwise leave the output unchanged and return false.
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace Dunmarrow {
namespace Config {

bool rapidjson_getIntegerItem(const rapidjson::Value& value, const char* name, int& out);
bool rapidjson_getUint64Item(const rapidjson::Value& value, const char* name, uint64_t& out);
bool rapidjson_getChildItemString(const rapidjson::Value& value, const char* name, std::string& out);

// Deepest nesting of objects and arrays a configuration file may have.
constexpr size_t kMaxJsonNesting = 32;

// Deepest nesting of objects and arrays in `text` (strings skipped), counting no further than
// one level past `stopPast`.
size_t jsonNestingDepth(const char* text, size_t size, size_t stopPast);

// Reads a whole JSON file along the resource search paths into `doc`; logs
// "read json file[%s] error!\n" for a missing, empty or oversized file (eng::kMaxJsonResource),
// a line for nesting past kMaxJsonNesting and "GetParseError %s\n" for a parse error. True
// only for a document whose root is an object.
bool readJsonObjectFile(const char* name, rapidjson::Document& doc);

}  // namespace Config
}  // namespace Dunmarrow
