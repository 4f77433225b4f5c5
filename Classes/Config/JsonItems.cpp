#include "Config/JsonItems.h"

#include <rapidjson/error/en.h>

#include <vector>

#include "Core/Logger.h"
#include "engine/file_utils.h"

namespace Dunmarrow {
namespace Config {

bool rapidjson_getIntegerItem(const rapidjson::Value& value, const char* name, int& out) {
    if (!value.IsObject()) return false;
    const auto it = value.FindMember(name);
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

bool readJsonObjectFile(const char* name, rapidjson::Document& doc) {
    bool ok = false;
    const std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getFileData(name, &ok);
    if (!ok || bytes.empty()) {
        Logger::LogError("read json file[%s] error!\n", name);
        return false;
    }
    doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (doc.HasParseError()) {
        Logger::LogError("GetParseError %s\n", rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    return doc.IsObject();
}

}  // namespace Config
}  // namespace Dunmarrow
