#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/scene/EngineSystem.h"
#include "casualkit/engine/tween/Tween.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ck {

/// What a tween drives.
enum class TweenKind : std::uint8_t {
    Position,       ///< world position (some axes, or all)
    LocalPosition,  ///< local position (some axes, or all)
    Scale,          ///< local scale
    Rotation,       ///< world rotation, short way
    LocalRotation,  ///< local rotation, short way
    LookAt,         ///< world rotation towards facing a point
    Jump,           ///< world position along hops
    PunchScale,     ///< local scale, oscillating back to the start
    PunchPosition,  ///< local position, oscillating back to the start
    Shake,          ///< local position, jittering back to the start
    Float,          ///< a float field of the target
    Vec2Field,      ///< a 2D vector field of the target
    Vec3Field,      ///< a 3D vector field of the target
    Vec4Field,      ///< a 4D vector (colour) field of the target
    Custom,         ///< a value read and written through functions
    Sequence,       ///< a timeline of other tweens
    Interval,       ///< a pause in a sequence
    Callback,       ///< an action in a sequence
};

/// Runs the tweens of one engine, once per frame after the frame tick and the timed routines
/// (LateFrame). Tweens update in the order they were started, so when several drive one value the
/// one started last writes last. A tween started during a frame first updates in that frame's pass,
/// at time 0 (reading its start value then), so it ends `duration` seconds after the moment it was
/// made; one started by a tween's completion action waits for the next pass.
///
/// A tween whose target (object, transform or component) or linked object is destroyed ends
/// silently: no value is written and its completion action does not run.
class TweenSystem final : public EngineSystem {
public:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    /// One tween. Values are kept in four floats whatever their type (rotations as x, y, z, w).
    struct Record {
        std::uint64_t serial = 0;  ///< 0: the slot is free
        TweenKind kind = TweenKind::Position;
        Ease ease = kDefaultEase;
        std::uint8_t axes = 7;  ///< position axes driven: bit 0 x, 1 y, 2 z
        bool started = false;   ///< the start value has been read
        bool realTime = false;
        bool dead = false;
        bool clamp01 = false;  ///< keep a float value in [0, 1] (fill amounts)
        ObjectId target;       ///< null for sequences, intervals and actions
        ObjectId link;
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        std::int64_t bornFrame = 0;
        std::uint32_t parent = kNoSlot;  ///< the sequence that runs it
        Vec4 from{0};
        Vec4 to{0};
        Vec4 params{0};  ///< jump (height, count); punch (vibrato, elasticity); shake (strength, vibrato,
                         ///< randomness, fade)
        void* field = nullptr;
        std::function<void()> onComplete;
        /// The rarer parts, allocated only by the kinds that need them.
        struct Extra {
            std::function<Vec4()> get;             ///< custom values
            std::function<void(const Vec4&)> set;  ///< custom values
            std::vector<Vec3> path;                ///< shake offsets from the start; the last is zero
            struct Step {
                std::uint32_t slot;
                std::uint64_t serial;
                float start;  ///< seconds from the sequence's start
            };
            std::vector<Step> steps;  ///< sequence steps in the order added
            float lastStart = 0;      ///< start of the step added last (for Join)
        };
        std::unique_ptr<Extra> extra;
    };

    TweenSystem();
    ~TweenSystem() override;

    /// The tween system of the current engine; null outside one.
    static TweenSystem* Current();

    /// Starts a tween from a filled record (the tween functions do this).
    Tween Start(Record record);
    /// The live record of a handle; null once the tween has ended.
    Record* Find(TweenHandle handle);
    const Record* Find(TweenHandle handle) const;
    void Kill(TweenHandle handle, bool complete);
    /// Kills every tween whose target is `target` (not the steps inside sequences).
    void KillTweensOf(ObjectId target, bool complete);
    /// Puts `child` into `sequence` at `at` seconds (negative: at the end). `join` starts it with the
    /// step added last instead.
    void Insert(TweenHandle sequence, TweenHandle child, float at, bool join);
    /// Running tweens outside sequences (sequences count once).
    std::size_t Count() const;

    void BeginFrame(Engine& engine) override;
    void LateFrame(Engine& engine) override;

private:
    void Evaluate(std::uint32_t slot, double elapsed);
    void Capture(Record& record, Object* target);
    void Apply(Record& record, Object* target, float progress);
    void EvaluateSequence(std::uint32_t slot, double elapsed);
    void MarkDead(std::uint32_t slot);
    void Free(std::uint32_t slot);
    void Compact();

    // A deque, so that records stay put while completion actions start more tweens.
    std::deque<Record> m_records;
    std::vector<std::uint32_t> m_order;  // top-level tweens in start order; ended ones until compacted
    std::vector<std::uint32_t> m_freeSlots;
    std::int64_t m_frame = 0;
};

}  // namespace ck
