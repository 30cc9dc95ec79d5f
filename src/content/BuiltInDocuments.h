#pragma once
// The game's built-in documents ("CustomData/RifleLevels", ...), generated from CustomData/ at build
// time. Whoever makes the engine hands them over through EngineOptions::resources.
#include "platform/Resources.h"

#include <span>

namespace content {

std::span<const platform::ResourceFile> BuiltInDocuments();

}  // namespace content
