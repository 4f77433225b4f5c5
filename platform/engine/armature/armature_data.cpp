/*
 * Turns the JSON text of an armature file into checked records and finds their bones and movements
 * by name. The parser checks the header itself, then a Reader descends through armatures, bones
 * and movements, testing each entry against those already added. The first failure ends the parse,
 * and the caller receives its path and reason instead of a file. Lookups go through name indexes
 * that the add methods maintain, which is why the Reader can afford a duplicate check for each
 * entry.
 */
#include "engine/armature/armature_data.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace eng {

// 30 frames at movement speed 0.5 and armature speed 1 run at 30 frames a second, so the result is
// 1 second. A rate of zero or below gives 0 instead of a division by zero.
float MovementData::seconds(float armatureSpeed) const {
    const float rate = kArmatureFrameRate * speed * armatureSpeed;
    return rate > 0 ? static_cast<float>(frames) / rate : 0.0f;
}

// The pointer leads into the movements vector, so appending a movement can invalidate it.
const MovementData* ArmatureData::movement(std::string_view movementName) const {
    const int i = movementIndex(movementName);
    return i < 0 ? nullptr : &movements[static_cast<size_t>(i)];
}

int ArmatureData::movementIndex(std::string_view movementName) const {
    // The index is used only when it has as many entries as the vector. Three movements pushed
    // straight into the vector leave the index empty, so the scan below finds them.
    if (movementByName_.size() == movements.size()) {
        const auto it = movementByName_.find(std::string(movementName));
        return it == movementByName_.end() ? -1 : static_cast<int>(it->second);
    }
    // With repeated names the scan returns the first one.
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

// Follows the same rule as movementIndex: the name index if its size matches the vector, a scan
// otherwise.
int ArmatureData::boneIndex(std::string_view boneName) const {
    if (boneByName_.size() == bones.size()) {
        const auto it = boneByName_.find(std::string(boneName));
        return it == boneByName_.end() ? -1 : static_cast<int>(it->second);
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

const BoneData* ArmatureData::bone(std::string_view boneName) const {
    const int i = boneIndex(boneName);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

bool ArmatureData::addBone(BoneData b) {
    // Catches up with bones that were put into the vector directly; without this they would escape
    // the duplicate check below. For a repeated name emplace keeps the first position, as the scan
    // does.
    if (boneByName_.size() != bones.size()) {
        boneByName_.clear();
        for (size_t i = 0; i < bones.size(); ++i) boneByName_.emplace(bones[i].name, i);
    }
    // The size before the push is the position the bone is about to take. The index entry must be
    // made first, because push_back moves the name out of b. A name already present makes emplace
    // fail, and the vector stays as it was.
    if (!boneByName_.emplace(b.name, bones.size()).second) return false;
    bones.push_back(std::move(b));
    return true;
}

// Works like addBone, including the rebuild of an index that does not match its vector.
bool ArmatureData::addMovement(MovementData m) {
    if (movementByName_.size() != movements.size()) {
        movementByName_.clear();
        for (size_t i = 0; i < movements.size(); ++i) movementByName_.emplace(movements[i].name, i);
    }
    if (!movementByName_.emplace(m.name, movements.size()).second) return false;
    movements.push_back(std::move(m));
    return true;
}

namespace {

using rapidjson::Value;

// A small reader that remembers the first error with its path.
struct Reader {
    // Empty means that nothing has failed so far.
    std::string error;

    // Returns false so that a check can report and leave in one statement. Later calls keep the
    // first message.
    bool fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = path + ": " + what;
        return false;
    }

    // The value must already be known to be an object, since FindMember requires one; callers test
    // that first.
    const Value* member(const Value& obj, const char* key) {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() ? nullptr : &it->value;
    }

    // A missing optional key leaves *out at its default and succeeds. An empty string is refused
    // only when the key is required, so an empty "parent" passes and counts as no parent.
    bool string(const Value& obj, const char* key, const std::string& path, std::string* out, bool required) {
        const Value* v = member(obj, key);
        if (!v) return required ? fail(path + "." + key, "missing") : true;
        if (!v->IsString()) return fail(path + "." + key, "expected a string");
        // The explicit length keeps any zero character inside the JSON string.
        out->assign(v->GetString(), v->GetStringLength());
        if (required && out->empty()) return fail(path + "." + key, "must not be empty");
        return true;
    }

    bool vec2(const Value& obj, const char* key, const std::string& path, float* x, float* y) {
        const Value* v = member(obj, key);
        if (!v) return true;
        // Both elements are checked before either output is written, so a bad pair leaves the
        // defaults whole.
        if (!v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) {
            return fail(path + "." + key, "expected [number, number]");
        }
        *x = static_cast<float>((*v)[0].GetDouble());
        *y = static_cast<float>((*v)[1].GetDouble());
        return true;
    }

    // Strings read before a bad entry stay in *out, so the caller has to discard the result on
    // false.
    bool stringList(const Value& obj, const char* key, const std::string& path, std::vector<std::string>* out) {
        const Value* v = member(obj, key);
        if (!v) return true;
        if (!v->IsArray()) return fail(path + "." + key, "expected an array of strings");
        for (const auto& e : v->GetArray()) {
            if (!e.IsString()) return fail(path + "." + key, "expected an array of strings");
            out->emplace_back(e.GetString(), e.GetStringLength());
        }
        return true;
    }

    // Here arm holds just the bones that came earlier in the file.
    bool bone(const Value& v, const std::string& path, const ArmatureData& arm, BoneData* out) {
        if (!v.IsObject()) return fail(path, "expected a bone object");
        if (!string(v, "name", path, &out->name, true)) return false;
        if (arm.bone(out->name)) return fail(path + ".name", "duplicate bone \"" + out->name + "\"");
        if (!string(v, "parent", path, &out->parent, false)) return false;
        // A parent must therefore be listed before its children, which also rules out cycles and a
        // bone that is its own parent. "arm" followed by "hand" with parent "arm" passes; in the
        // reverse order "hand" fails with an unknown bone.
        if (!out->parent.empty() && !arm.bone(out->parent)) {
            return fail(path + ".parent", "unknown bone \"" + out->parent + "\"");
        }
        if (const Value* z = member(v, "z")) {
            if (!z->IsInt()) return fail(path + ".z", "expected an integer");
            out->z = z->GetInt();
        }
        return stringList(v, "displays", path, &out->displays);
    }

    bool movement(const Value& v, const std::string& path, const ArmatureData& arm, MovementData* out) {
        if (!v.IsObject()) return fail(path, "expected a movement object");
        if (!string(v, "name", path, &out->name, true)) return false;
        if (arm.movement(out->name)) return fail(path + ".name", "duplicate movement \"" + out->name + "\"");
        const Value* frames = member(v, "frames");
        // The animation relies on at least one frame: it treats frames - 1 as the last frame and
        // subtracts frames for each lap, so a looping movement of 0 frames would never leave its
        // update loop.
        if (!frames || !frames->IsInt() || frames->GetInt() < 1) return fail(path + ".frames", "expected an integer >= 1");
        out->frames = frames->GetInt();
        if (const Value* loop = member(v, "loop")) {
            if (!loop->IsBool()) return fail(path + ".loop", "expected true or false");
            out->loop = loop->GetBool();
        }
        if (const Value* speed = member(v, "speed")) {
            // Zero is refused as well, since the head would never advance.
            if (!speed->IsNumber() || !(speed->GetDouble() > 0)) return fail(path + ".speed", "expected a number > 0");
            out->speed = static_cast<float>(speed->GetDouble());
        }
        if (const Value* events = member(v, "events")) {
            if (!events->IsArray()) return fail(path + ".events", "expected an array");
            rapidjson::SizeType i = 0;
            for (const auto& e : events->GetArray()) {
                const std::string ep = path + ".events[" + std::to_string(i++) + "]";
                if (!e.IsObject()) return fail(ep, "expected an event object");
                FrameEventData ev;
                const Value* f = member(e, "frame");
                // Depends on out->frames being read above. A movement of 10 frames accepts events
                // on 0 to 9, the frames the play head reports within a lap.
                if (!f || !f->IsInt() || f->GetInt() < 0 || f->GetInt() >= out->frames) {
                    return fail(ep + ".frame", "expected an integer 0.." + std::to_string(out->frames - 1));
                }
                ev.frame = f->GetInt();
                if (!string(e, "name", ep, &ev.name, true)) return false;
                out->events.push_back(std::move(ev));
            }
            // Playback walks the events in list order, so they have to be in frame order. The
            // stable sort keeps events of the same frame in the order the file gives them.
            std::stable_sort(out->events.begin(), out->events.end(),
                             [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
        }
        return true;
    }

    // Bones may be left out, but at least one movement is required.
    bool armature(const Value& v, const std::string& path, ArmatureData* out) {
        if (!v.IsObject()) return fail(path, "expected an armature object");
        if (!string(v, "name", path, &out->name, true)) return false;
        if (!vec2(v, "size", path, &out->width, &out->height)) return false;
        if (!vec2(v, "offset", path, &out->offsetX, &out->offsetY)) return false;
        if (const Value* bones = member(v, "bones")) {
            if (!bones->IsArray()) return fail(path + ".bones", "expected an array");
            // The limit is tested before the reserve, so a refused list allocates no bones.
            if (bones->Size() > kMaxArmatureBones)
                return fail(path + ".bones", "more than " + std::to_string(kMaxArmatureBones) + " bones");
            out->bones.reserve(bones->Size());
            rapidjson::SizeType i = 0;
            for (const auto& b : bones->GetArray()) {
                BoneData bone;
                // The local variable hides the method of the same name, hence this->. Passing *out
                // lets the check see the bones added so far, so each bone must be appended before
                // the next is read.
                if (!this->bone(b, path + ".bones[" + std::to_string(i++) + "]", *out, &bone)) return false;
                out->addBone(std::move(bone));  // the name was checked unique above
            }
        }
        const Value* movements = member(v, "movements");
        // Guarantees that a parsed armature has a movement at index 0.
        if (!movements || !movements->IsArray() || movements->Empty()) {
            return fail(path + ".movements", "expected a non-empty array");
        }
        if (movements->Size() > kMaxArmatureMovements)
            return fail(path + ".movements", "more than " + std::to_string(kMaxArmatureMovements) + " movements");
        out->movements.reserve(movements->Size());
        rapidjson::SizeType i = 0;
        for (const auto& m : movements->GetArray()) {
            MovementData mov;
            if (!movement(m, path + ".movements[" + std::to_string(i++) + "]", *out, &mov)) return false;
            out->addMovement(std::move(mov));
        }
        return true;
    }
};

}  // namespace

// result.ok stays false until the very end, so each early return reports a failure with an empty
// file.
ArmatureFileResult parseArmatureFile(std::string_view text) {
    ArmatureFileResult result;
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested hostile file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        result.error = "malformed JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                       rapidjson::GetParseError_En(doc.GetParseError());
        return result;
    }
    Reader r;
    // Member lookups need an object, so a root such as [] has to end here.
    if (!doc.IsObject()) {
        result.error = "(file): expected an object";
        return result;
    }
    const Value* format = r.member(doc, "format");
    if (!format || !format->IsString() || std::strcmp(format->GetString(), "dm-armature") != 0) {
        result.error = "format: expected \"dm-armature\"";
        return result;
    }
    const Value* version = r.member(doc, "version");
    if (!version || !version->IsInt() || version->GetInt() != 1) {
        result.error = "version: expected 1";
        return result;
    }
    ArmatureFile file;
    if (!r.stringList(doc, "images", "", &file.images) || !r.stringList(doc, "sheets", "", &file.sheets)) {
        // These lists are read with an empty path, so the message starts with a dot: ".images:
        // expected..." becomes "images: expected...".
        result.error = r.error.substr(1);
        return result;
    }
    const Value* armatures = r.member(doc, "armatures");
    if (!armatures || !armatures->IsArray() || armatures->Empty()) {
        result.error = "armatures: expected a non-empty array";
        return result;
    }
    if (armatures->Size() > kMaxArmaturesPerFile) {
        result.error = "armatures: more than " + std::to_string(kMaxArmaturesPerFile) + " armatures";
        return result;
    }
    std::unordered_set<std::string> names;
    rapidjson::SizeType i = 0;
    for (const auto& a : armatures->GetArray()) {
        // Filled through a mutable pointer here, then stored as a pointer to const, so users of
        // the file share it read-only.
        auto data = std::make_shared<ArmatureData>();
        if (!r.armature(a, "armatures[" + std::to_string(i++) + "]", data.get())) {
            result.error = r.error;
            return result;
        }
        // Covers names within this file only; the set knows nothing of other loaded files.
        if (!names.insert(data->name).second) {
            // The read above already advanced i: for the second armature it is 2, and the message
            // says armatures[1].
            result.error = "armatures[" + std::to_string(i - 1) + "].name: duplicate armature \"" + data->name + "\"";
            return result;
        }
        file.armatures.push_back(std::move(data));
    }
    result.ok = true;
    result.file = std::move(file);
    return result;
}

}  // namespace eng
