#pragma once

// Forward declarations of the camera and visuals folder, for headers of other game folders.

namespace ck {

class TypeRegistry;
class AnimatorController;
class CameraController;
class ParticleHandler;
class PEDestoryTimed;
class TrackerTransition;
class TrackObject;

/// Registers the visuals folder's components with the data layer.
void RegisterVisualsTypes(TypeRegistry& registry);

}  // namespace ck
