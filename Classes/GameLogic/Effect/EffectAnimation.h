#pragma once
// Armature helpers beside the effect table (whose loading members live in EffectAnimation.cpp):
// hero figures by picture number and single armature files by path.
#include <string>

namespace eng {
class Armature;
}

namespace Dunmarrow {

// Plays movement 0 of a new armature of that name; null (and the assertion line) when the store
// does not know the name.
eng::Armature* createArmatureAndPlayDefaultByName(const std::string& name, int loop);
// Reloads the hero skeleton "json/texture/monster/b/m_b_%04d.ExportJson" and plays its figure.
eng::Armature* load2CreateHeroArmature(int pictureNumber);
void removeHeroArmatureFile(int pictureNumber);
void RemoveArmatureFile(const std::string& path);
// One skeleton file, synchronously (its images and sheets come with it).
void loadBuffArmatureFile(const std::string& path);

}  // namespace Dunmarrow
