/*
 * Presenting a frame here means just running the engine's GUI pass.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Engine.h"

namespace platform {

void HeadlessBackend::Present(Engine& engine) { engine.RunGuiPass(); }

}  // namespace platform
