#pragma once

namespace ck {

class TypeRegistry;

/// Registers the camera module's described types: the Camera component.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace ck
