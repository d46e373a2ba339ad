#pragma once

#include "casualkit/engine/scene/EngineSystem.h"

namespace ck {

/// Hands the replies of web requests (platform/WebRequests.h) to the game at the start of each
/// frame, before input is read, so that a routine waiting for one resumes in that frame's routine
/// pass. MakeEngine adds it first.
class WebRequestSystem : public EngineSystem {
public:
    void BeginFrame(Engine& engine) override;
};

}  // namespace ck
