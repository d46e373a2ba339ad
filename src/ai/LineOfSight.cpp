/*
 * Finds tagged objects inside a view cone and draws the cone as a fan mesh. Two independent paths
 * share the viewer's transform, angle and radius. A routine started on enable first adds newly
 * visible objects to the found list, then prunes it and turns "empty or not" into found and lost
 * signals. The physics tick rebuilds the fan from its own batch of rays, which reads only the
 * display layer and has no effect on what is found.
 */
#include "casualkit/ai/LineOfSight.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace ck {
namespace {
constexpr float kSearchInterval = 0.2f;
// How far a view check looks for what stands between the viewer and a candidate.
constexpr float kBlockRayLength = 10000;

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
}  // namespace

// The layer name is turned into a mask once, here, so a later change of targetMeshLayerMask does
// not reach the display rays. The Untagged entry is appended to whatever tags the designer listed.
void LineOfSight::OnCreate() {
    displayMesh.name = "Display Mesh";
    currMeshLayerIndex = Physics::GetMask({targetMeshLayerMask});
    displayColor = lostColor;
    ignoreBlockTags.emplace_back(SceneObject::kUntagged);
}

void LineOfSight::OnEnable() {
    // The search runs for the component's life; deactivating the object stops it, so it starts
    // again each time the object comes back.
    StopRoutine(m_search);
    // Keeping the id lets the next OnEnable stop this search first, so two never run side by side.
    m_search = StartRoutine(SearchCR());
}

// Waits before it looks, so the first check comes one interval after enabling. The order matters:
// SignalFound passes on collidedObject, which GetFoundTargets has to set first. The loop has no
// exit of its own and ends when the routine is stopped.
Routine LineOfSight::SearchCR() {
    for (;;) {
        co_await WaitForSeconds{kSearchInterval};
        GetFoundTargets();
        CheckIfStillFound();
    }
}

// Angle 0 gives (0, 0, 1) and 90 gives (1, 0, 0), hence sine for x and cosine for z. With a yaw of
// 30, a local angle of 60 also gives (1, 0, 0).
Vec3 LineOfSight::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) {
        angleInDegrees += GetTransform().EulerAngles().y;
    }
    const float radians = glm::radians(angleInDegrees);
    return {std::sin(radians), 0, std::cos(radians)};
}

// Runs the cheap tests first, so a ray is cast just for candidates already inside the radius and
// the angle. Both limits are inclusive, because the comparisons reject strictly greater values.
bool LineOfSight::IsVisible(const SceneObject& candidate) const {
    const Transform& viewer = GetTransform();
    const Vec3 eye = viewer.Position();
    const Vec3 point = candidate.GetTransform().Position();
    if (glm::distance(eye, point) > viewRadius) {
        return false;
    }
    const Vec3 direction = math::Normalized(point - eye);
    // Half the angle lies on either side of forward: a viewAngle of 90 accepts up to 45 degrees
    // off it.
    if (math::Angle(viewer.Forward(), direction) > viewAngle / 2) {
        return false;
    }
    if (!checkBlock) {
        return true;
    }
    const std::optional<RaycastHit> hit = Physics::Raycast(eye, direction, kBlockRayLength);
    // The ray runs on past the candidate up to kBlockRayLength. Hitting nothing at all counts as
    // not visible.
    if (!hit) {
        Log::Error("No hit");
        return false;
    }
    // The first hit is judged by its tag alone and not compared with the candidate, so an object
    // in between whose tag is listed lets the view through.
    return Contains(ignoreBlockTags, hit->collider->GetObject().Tag());
}

// The sphere query reports colliders, while IsVisible measures to the object's position. With a
// radius of 10, an object centred 10.4 away whose collider reaches into the sphere is returned by
// the query but still rejected.
void LineOfSight::GetFoundTargets() {
    for (Collider* collider : Physics::OverlapSphere(GetTransform().Position(), viewRadius)) {
        SceneObject& object = collider->GetObject();
        const bool known = std::any_of(foundObjects.begin(), foundObjects.end(),
                                       [&object](const Ref<SceneObject>& seen) { return seen == &object; });
        // The known test also keeps an object with several colliders to one entry, and it comes
        // before IsVisible so that no ray is spent on it.
        if (known || !Contains(targetTags, object.Tag()) || !IsVisible(object)) {
            continue;
        }
        collidedObject = object;
        foundObjects.emplace_back(object);
    }
}

// Both signals may be requested on every pass; their flags reduce that to one event per change.
// Erasing keeps the remaining objects in their order, oldest first.
void LineOfSight::CheckIfStillFound() {
    std::erase_if(foundObjects, [this](const Ref<SceneObject>& seen) {
        const SceneObject* object = seen.Get();
        return object == nullptr || !IsVisible(*object);
    });
    if (foundObjects.empty()) {
        SignalLost();
    } else {
        SignalFound();
    }
}

// The flags change before the event runs, so a handler that calls CheckIfStillFound again does not
// raise the same event twice.
void LineOfSight::SignalFound() {
    if (triggeredFound) {
        return;
    }
    triggeredFound = true;
    triggeredLost = false;
    if (SceneObject* seen = collidedObject.Get()) {
        onTargetFound.Invoke(seen);
    }
    displayColor = foundColor;
}

// Both flags start false, so a first check with nothing in view also gets here. collidedObject is
// still null then, so the flag and colour are set without an event.
void LineOfSight::SignalLost() {
    if (triggeredLost) {
        return;
    }
    triggeredLost = true;
    triggeredFound = false;
    if (SceneObject* seen = collidedObject.Get()) {
        onTargetLost.Invoke(seen);
    }
    displayColor = lostColor;
}

void LineOfSight::OnPhysicsTick() {
    RebuildDisplay();
}

// Builds the mesh in the viewer's local space in three steps: cast n + 1 rays, place n + 2
// vertices, then join them into n triangles and derive the normals. The vectors are resized rather
// than recreated, so their storage is reused from tick to tick.
void LineOfSight::RebuildDisplay() {
    // 90 degrees at a resolution of 1 gives 90 steps; at 0.004 the product 0.36 rounds to 0 and
    // the fan is emptied below.
    const long rays = std::lround(viewAngle * displayResolution);
    if (rays <= 0) {
        // A fan needs at least one step: with none there is nothing to show (and no step to divide by).
        if (!m_reportedNoDisplay) {
            m_reportedNoDisplay = true;
            Log::Error("LineOfSight: {0} has no display rays (viewAngle x displayResolution rounds to {1})",
                       Name(), rays);
        }
        displayMesh.vertices.clear();
        displayMesh.triangles.clear();
        displayMesh.normals.clear();
        return;
    }
    const auto n = static_cast<std::size_t>(rays);
    const Transform& viewer = GetTransform();
    const Vec3 eye = viewer.Position();
    const float yaw = viewer.EulerAngles().y;
    const float step = viewAngle / static_cast<float>(n);
    m_rays.resize(n + 1);
    m_hits.resize(n + 1);
    // n steps have n + 1 edges, hence the inclusive bound. With yaw 0, viewAngle 90 and n = 90 the
    // step is 1 and the rays run from -45 to 45.
    for (std::size_t i = 0; i <= n; ++i) {
        const float angle = yaw - viewAngle / 2 + step * static_cast<float>(i);
        // The yaw is already part of the angle, so it is passed as global; otherwise DirFromAngle
        // would add it a second time.
        m_rays[i] = RaycastCommand{eye, DirFromAngle(angle, true), viewRadius, currMeshLayerIndex};
    }
    // One look at the world for the whole fan instead of one per ray.
    Physics::RaycastBatch(m_rays, m_hits);
    displayMesh.vertices.resize(n + 2);
    displayMesh.vertices[0] = Vec3(0);
    for (std::size_t i = 0; i <= n; ++i) {
        // A ray that hit nothing ends at viewRadius. Points are in world space until converted to
        // the viewer's axes, where the eye is the zero vector stored in vertex 0.
        const Vec3 point = m_hits[i] ? m_hits[i]->point : eye + m_rays[i].direction * viewRadius;
        displayMesh.vertices[i + 1] = viewer.InverseTransformPoint(point);
    }
    displayMesh.triangles.resize(3 * n);
    // Ray i became vertex i + 1, so triangle k spans rays k - 1 and k. For n = 90 the last one is
    // (0, 90, 91), and 91 is the last of the 92 vertices.
    for (std::size_t k = 1; k <= n; ++k) {
        displayMesh.triangles[3 * (k - 1)] = 0;
        displayMesh.triangles[3 * (k - 1) + 1] = static_cast<int>(k);
        displayMesh.triangles[3 * (k - 1) + 2] = static_cast<int>(k + 1);
    }
    // Vertex normals: the sum of the faces around each vertex, weighted by their area.
    displayMesh.normals.assign(n + 2, Vec3(0));
    for (std::size_t t = 0; t < displayMesh.triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(displayMesh.triangles[t]);
        const auto b = static_cast<std::size_t>(displayMesh.triangles[t + 1]);
        const auto c = static_cast<std::size_t>(displayMesh.triangles[t + 2]);
        const Vec3& va = displayMesh.vertices[a];
        // The cross product is left unnormalized because its length is twice the triangle's area,
        // which supplies the weighting.
        const Vec3 face = glm::cross(displayMesh.vertices[b] - va, displayMesh.vertices[c] - va);
        displayMesh.normals[a] += face;
        displayMesh.normals[b] += face;
        displayMesh.normals[c] += face;
    }
    for (Vec3& normal : displayMesh.normals) {
        normal = math::Normalized(normal);
    }
}

void LineOfSight::Describe(TypeBuilder<LineOfSight>& type) {
    type.Doc("A horizontal view cone that raises found and lost events and keeps a display fan up to date.");
    type.Field("viewAngle", &LineOfSight::viewAngle)
        .Unit("degrees")
        .Range(0, 360)
        .Doc("The full angle of the cone; a target exactly on its edge is seen. Default 90.");
    type.Field("viewRadius", &LineOfSight::viewRadius)
        .Min(0)
        .Doc("How far the cone sees; a target exactly this far is seen. Default 10.");
    type.Field("displayResolution", &LineOfSight::displayResolution)
        .Min(0)
        .Doc("Display rays per degree: the fan has viewAngle x this (rounded) triangles. Default 1.");
    type.Field("targetMeshLayerMask", &LineOfSight::targetMeshLayerMask)
        .Doc("Name of the one physics layer the display rays stop at. Default \"Default\".");
    type.Field("checkBlock", &LineOfSight::checkBlock)
        .Doc(
            "Requires a clear view: the first thing on the way must have a tag in ignoreBlockTags (so list "
            "the target tags there too). Default on.");
    type.Field("targetTags", &LineOfSight::targetTags).Doc("Tags of the objects that can be seen.");
    type.Field("ignoreBlockTags", &LineOfSight::ignoreBlockTags)
        .Doc("Tags that do not block the view; Untagged is added when the component is made.");
    type.Field("foundColor", &LineOfSight::foundColor)
        .AsColor()
        .Doc("Display colour while something is seen.");
    type.Field("lostColor", &LineOfSight::lostColor).AsColor().Doc("Display colour while nothing is seen.");
    type.Field("onTargetFound", &LineOfSight::onTargetFound)
        .Doc("Runs with the object that came into view last when the cone starts seeing something.");
    type.Field("onTargetLost", &LineOfSight::onTargetLost)
        .Doc("Runs with the object that came into view last when the cone stops seeing anything.");
    // The two halves of a search are also offered separately. Running GetFoundTargets alone
    // extends the list, but no event or colour follows until CheckIfStillFound runs.
    type.Operation("GetFoundTargets", &LineOfSight::GetFoundTargets);
    type.Operation("CheckIfStillFound", &LineOfSight::CheckIfStillFound);
}

}  // namespace ck
