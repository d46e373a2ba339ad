/*
 * Adds the Camera component to the type registry.
 */
#include "casualkit/engine/camera/CameraTypes.h"

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.Add<Camera>();
}

}  // namespace ck
