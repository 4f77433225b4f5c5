#pragma once
// The player's guild record as the guild screens read it. The record is kept as its 347 wire
// bytes, so every field is read here at its offset and texts only inside their fields; the
// changes the screens make at once (emblem, join mode) rewrite the stored record.
#include <cstdint>
#include <string>

namespace Dunmarrow {
namespace GuildRecord {

constexpr int kEmblemMin = 1, kEmblemMax = 20;
constexpr int kPointsBoxes = 3;
constexpr uint32_t kPointsPerBox = 100;

std::string Name();    // 27-byte field, valid UTF-8 start
std::string Notice();  // 303-byte field, valid UTF-8 start
int Emblem();
int Level();
uint32_t Experience();
int JoinMode();
int MemberCount();
uint32_t Points();

void SetEmblem(int emblem);
void SetJoinMode(int mode);

bool IsEmblemValid(int emblem);

}  // namespace GuildRecord
}  // namespace Dunmarrow
