#pragma once
// Navigation queries for game code, on the current scene's mesh. Without a mesh nothing is found
// and every path is invalid.
#include "platform/navigation/NavMesh.h"

#include <optional>

namespace platform {

class Engine;

class Navigation {
public:
    /// The walkable point nearest `point` within `maxDistance`, or none.
    static std::optional<Vec3> SamplePosition(Engine& engine, Vec3 point, float maxDistance, int areaMask = kAllAreas);
    static NavPath CalculatePath(Engine& engine, Vec3 from, Vec3 to, int areaMask = kAllAreas);
};

}  // namespace platform
