#pragma once

#include "casualkit/engine/scene/Engine.h"

#include <memory>

namespace ck {

/// An engine with its systems in frame order: web replies (handed over first each frame), input,
/// cameras, tweens and physics. Every game, test fixture and tool that needs a whole engine starts
/// here; a bare Engine has no systems, for tests of the scene module alone.
std::unique_ptr<Engine> MakeEngine(EngineConfig config = {});

}  // namespace ck
