// Path followers at scale, the peer engine's "path_follow" workload (../shared/peers/godot, wave 2):
// 5,000 objects follow a closed 50-point polyline (r = 30 + 5 sin 3a, y = 2 sin 2a), baked into points
// 0.2 m apart as the peer bakes it; every frame each follower advances its offset by its speed
// (4 + 0.5 (i mod 5) m/s), wraps it into [0, L), takes the baked point there (linear between two),
// faces the point 0.2 m ahead and keeps the baked up vector. 600 frames of 0.02 s, none untimed; a
// plain loop doing the same arithmetic over a vector is measured in the same run.
//
// Usage: path_follow [--peer MS]  (MS: the peer's ms per frame from run.sh wave2)

#include "BenchStats.h"
#include "PeerFigures.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using ck::Vec3;
using ck::bench::Clock;
using ck::bench::Ms;
using ck::bench::Stats;
using ck::bench::Summarise;

constexpr int kFollowers = 5000;
constexpr int kPoints = 50;
constexpr int kFrames = 600;
constexpr float kStep = 0.02f;
constexpr float kBakeInterval = 0.2f;
constexpr float kPerMetre = 1 / kBakeInterval;
constexpr double kGoalMs = 0.2;

/// The curve baked the way the peer bakes a curve without handles: from the last baked point, walk
/// each segment in tenths of its parameter; where the next tenth lies farther than the interval,
/// halve ten times toward the point at exactly the interval and bake it. Up vectors are carried
/// along by the turn between successive steps.
struct BakedPath {
    std::vector<Vec3> points;
    std::vector<Vec3> ups;
    std::vector<Vec3> stretches;  // point i to point i + 1
    float length = 0;

    static Vec3 Bezier(float t, const Vec3& a, const Vec3& b) {
        // The cubic with both handles at the end points.
        const float s = 1 - t;
        return a * (s * s * s) + a * (3 * s * s * t) + b * (3 * s * t * t) + b * (t * t * t);
    }

    explicit BakedPath(const std::vector<Vec3>& control) {
        Vec3 position = control[0];
        points.push_back(position);
        for (std::size_t i = 0; i + 1 < control.size(); ++i) {
            float p = 0;
            while (p < 1) {
                const float np = std::min(p + 0.1f, 1.f);
                Vec3 next = Bezier(np, control[i], control[i + 1]);
                float d = glm::distance(position, next);
                if (d > kBakeInterval) {
                    float low = p;
                    float high = np;
                    float mid = low + (high - low) * 0.5f;
                    for (int j = 0; j < 10; ++j) {
                        next = Bezier(mid, control[i], control[i + 1]);
                        d = glm::distance(position, next);
                        if (kBakeInterval < d) {
                            high = mid;
                        } else {
                            low = mid;
                        }
                        mid = low + (high - low) * 0.5f;
                    }
                    position = next;
                    p = mid;
                    points.push_back(position);
                } else {
                    p = np;
                }
            }
        }
        const Vec3 last = control.back();
        length = static_cast<float>(points.size() - 1) * kBakeInterval + glm::distance(position, last);
        points.push_back(last);
        // Up vectors: start straight up and turn each by the turn of the path there.
        Vec3 up(0, 1, 0);
        Vec3 previous = ck::math::Normalized(points[1] - points[0]);
        ups.push_back(up);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vec3 forward = ck::math::Normalized(points[std::min(i + 1, points.size() - 1)] - points[i]);
            const Vec3 axis = glm::cross(previous, forward);
            if (glm::dot(axis, axis) > 1e-12f) {
                const float angle = std::acos(std::clamp(glm::dot(previous, forward), -1.f, 1.f));
                up = glm::angleAxis(angle, glm::normalize(axis)) * up;
            }
            ups.push_back(up);
            previous = forward;
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            stretches.push_back(points[i + 1] - points[i]);
        }
    }

    /// Index and fraction of an offset in [0, length): linear between two baked points, the last
    /// stretch being shorter than the interval.
    void Locate(float offset, std::size_t& index, float& fraction) const {
        const std::size_t count = points.size();
        index = static_cast<std::size_t>(std::floor(offset / kBakeInterval));
        fraction = std::fmod(offset, kBakeInterval);
        if (index >= count - 1) {
            index = count - 2;
            fraction = 1;
        } else if (index == count - 2) {
            fraction = fraction > 0 ? fraction / std::fmod(length, kBakeInterval) : 0;
        } else {
            fraction /= kBakeInterval;
        }
    }
    Vec3 PointAt(float offset) const {
        std::size_t i = 0;
        float f = 0;
        Locate(offset, i, f);
        return points[i] + (points[i + 1] - points[i]) * f;
    }
    Vec3 UpAt(float offset) const {
        std::size_t i = 0;
        float f = 0;
        Locate(offset, i, f);
        return ck::math::Normalized(ups[i] + (ups[i + 1] - ups[i]) * f);
    }
    float Wrap(float offset) const {
        const float wrapped = std::fmod(offset, length);
        return wrapped < 0 ? wrapped + length : wrapped;
    }
    /// Wrap for an offset that moved forward by less than a lap since it was last wrapped: one
    /// subtraction, exact (the same value as Wrap gives).
    float Advance(float offset, float step) const {
        const float next = offset + step;
        return next >= length ? next - length : next;
    }

    /// Place, the same numbers without the general look-ups: away from the end of the loop, the
    /// point 0.2 m ahead lies one stretch on with the same fraction, so the step to it is the blend
    /// of two consecutive stretches (the last stretches go the general way).
    void PlaceFast(float offset, Vec3& position, ck::Quat& rotation) const {
        const auto i = static_cast<std::size_t>(offset * kPerMetre);
        if (i + 3 >= points.size()) {
            Place(offset, position, rotation);
            return;
        }
        const float f = (offset - static_cast<float>(i) * kBakeInterval) * kPerMetre;
        const Vec3& stretch = stretches[i];
        position = points[i] + stretch * f;
        Vec3 forward = stretch + (stretches[i + 1] - stretch) * f;
        forward *= 1 / std::sqrt(glm::dot(forward, forward));
        const Vec3 up = ups[i] + (ups[i + 1] - ups[i]) * f;
        // The frame from forward and up: side = up x forward, then up again = forward x side, as a
        // rotation (the diagonal of the frame is near the identity's only at some places, so the
        // general conversion).
        Vec3 side = glm::cross(up, forward);
        side *= 1 / std::sqrt(glm::dot(side, side));
        const Vec3 trueUp = glm::cross(forward, side);
        const float trace = side.x + trueUp.y + forward.z;
        if (trace > 0) {
            const float s2 = 0.5f / std::sqrt(trace + 1);
            rotation = ck::Quat(0.25f / s2, (trueUp.z - forward.y) * s2, (forward.x - side.z) * s2,
                                (side.y - trueUp.x) * s2);
        } else {
            rotation = glm::quat_cast(glm::mat3(side, trueUp, forward));
        }
    }

    /// Position and facing at `offset` (already wrapped).
    void Place(float offset, Vec3& position, ck::Quat& rotation) const {
        position = PointAt(offset);
        Vec3 forward = PointAt(Wrap(offset + kBakeInterval)) - position;
        forward = glm::dot(forward, forward) < 1e-12f ? Vec3(0, 0, 1) : glm::normalize(forward);
        const Vec3 side = ck::math::Normalized(glm::cross(UpAt(offset), forward));
        const Vec3 up = ck::math::Normalized(glm::cross(forward, side));
        rotation = glm::quat_cast(glm::mat3(side, up, forward));
    }
};

std::vector<Vec3> ControlPoints() {
    std::vector<Vec3> control;
    for (int k = 0; k < kPoints; ++k) {
        const double a = 2 * std::numbers::pi * k / (kPoints - 1);
        const double r = 30 + 5 * std::sin(3 * a);
        control.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(2 * std::sin(2 * a)),
                             static_cast<float>(r * std::sin(a)));
    }
    return control;
}

float SpeedOf(int i) {
    return 4 + 0.5f * static_cast<float>(i % 5);
}

/// One follower: its offset along the shared path and its speed.
class PathFollower : public ck::Component {
public:
    const BakedPath* path = nullptr;
    float offset = 0;
    float speed = 4;

protected:
    void OnTick() override {
        offset = path->Advance(offset, speed * ck::Time::Delta());
        Vec3 position;
        ck::Quat rotation;
        path->PlaceFast(offset, position, rotation);
        GetTransform().SetPositionAndRotation(position, rotation);
    }
};

Stats Baseline(const BakedPath& path) {
    struct Item {
        float offset;
        float speed;
        Vec3 position;
        ck::Quat rotation;
    };
    std::vector<Item> items;
    for (int i = 0; i < kFollowers; ++i) {
        items.push_back(
            {path.length * static_cast<float>(i) / kFollowers, SpeedOf(i), Vec3(0), ck::math::kIdentity});
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        for (Item& item : items) {
            item.offset = path.Advance(item.offset, item.speed * kStep);
            path.PlaceFast(item.offset, item.position, item.rotation);
        }
        frames.push_back(Ms(Clock::now() - start));
    }
    volatile float sink = items[1].position.x;
    (void)sink;
    return Summarise(frames);
}

}  // namespace

int main(int argc, char** argv) {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const std::optional<double> peer = ck::bench::PeerMs(argc, argv);
    const BakedPath path(ControlPoints());
    std::printf(
        "path_follow: %d followers on a %d-point path baked into %zu points, length %.4f m, %d frames\n",
        kFollowers, kPoints, path.points.size(), path.length, kFrames);
    std::printf("  load average before: %s\n", ck::bench::LoadAverage().c_str());
    const Stats baseline = Baseline(path);

    const auto engine = ck::MakeEngine();
    ck::Scene& scene = engine->Scenes().Create("Paths");
    std::vector<PathFollower*> followers;
    for (int i = 0; i < kFollowers; ++i) {
        ck::SceneObject& object = engine->CreateObject("Follower", &scene, /*dormant=*/true);
        PathFollower& follower = object.AddComponent<PathFollower>();
        follower.path = &path;
        follower.speed = SpeedOf(i);
        follower.offset = path.length * static_cast<float>(i) / kFollowers;
        engine->Wake(object);
        followers.push_back(&follower);
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        engine->Frame(kStep);
        frames.push_back(Ms(Clock::now() - start));
    }
    const Stats ours = Summarise(frames);

    float lowest = path.length;
    float highest = 0;
    for (const PathFollower* f : followers) {
        lowest = std::min(lowest, f->offset);
        highest = std::max(highest, f->offset);
    }
    const ck::Transform& one = followers[1]->GetTransform();
    const Vec3 p = one.Position();
    const Vec3 forward = one.Forward();
    std::printf(
        "  checks: follower 1 at offset %.4f, position (%.4f, %.4f, %.4f), forward (%.4f, %.4f, %.4f); "
        "offsets %.3f to %.3f\n",
        followers[1]->offset, p.x, p.y, p.z, forward.x, forward.y, forward.z, lowest, highest);
    std::printf("  casualkit  mean %.3f ms/frame, median %.3f ms/frame (goal <= %.1f ms: %s)\n", ours.mean,
                ours.median, kGoalMs, ours.mean <= kGoalMs ? "met" : "NOT met");
    std::printf("  plain loop mean %.3f ms/frame, median %.3f ms/frame\n", baseline.mean, baseline.median);
    ck::bench::PrintAgainstPeer("mean per frame", ours.mean, peer, 1);
    std::printf("  peak memory %.1f MiB; load average after: %s\n", ck::bench::PeakMiB(),
                ck::bench::LoadAverage().c_str());
    return 0;
}
