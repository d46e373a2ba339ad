#pragma once

#include "casualkit/engine/core/Math.h"

namespace ck {

/// A control scheme that follows the press / move / release pattern. The player controller never
/// calls it directly: a designer wires the controller's OnSelectInput to OnTapStart, OnMoveInput to
/// OnTapUpdate and OnReleaseInput to OnRelease, so the wiring is data.
class IInputCommand {
public:
    virtual ~IInputCommand() = default;

    /// A press began at the world point `tapPos`.
    virtual void OnTapStart(const Vec3& tapPos) = 0;
    /// The pressed pointer moved to `tapPos`.
    virtual void OnTapUpdate(const Vec3& tapPos) = 0;
    /// The press ended.
    virtual void OnRelease() = 0;
};

}  // namespace ck
