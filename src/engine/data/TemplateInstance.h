#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/DataAsset.h"

namespace ck {

class SceneObject;
class Transform;

/// Makes a new object tree from a template (or from any object): every object below it with its
/// name, tag, layer, active flag, local placement and components, each component with every
/// described field copied. References that point inside the original point at the matching part
/// of the copy; references outside stay as they are. Wired listeners are remapped the same way.
///
/// The copy's root is named after the original with the suffix "(Clone)". It goes under `parent`
/// (in the parent's scene), or is a root of the active scene. Its components are created and
/// enabled inside the call, after every field is set, as for any object made at run time; OnStart
/// follows before the next frame tick. Components of classes that are not described cannot be
/// copied and are left out with an error. Returns null (with an error logged) for a null template or
/// an engine without a TemplateLibrary.
SceneObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr);
/// As above, at a world position and rotation.
SceneObject* Instantiate(const TemplateRef& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

}  // namespace ck
