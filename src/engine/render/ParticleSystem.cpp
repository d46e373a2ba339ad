/*
 * Simulates particles frame by frame in world space. Play resets the generator, the clock and the
 * emitted count; OnTick then ages and moves what is alive, removes the expired and hands Emit the
 * number newly due. Emit appends to the same vector that the size, colour and bounds queries are
 * made for, and may also be called directly without touching the count kept for the rate. Every
 * particle draws two numbers from the generator, so a direct Emit shifts the sequence that later
 * particles get.
 */
#include "casualkit/engine/render/ParticleSystem.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

#include <cmath>

namespace ck {

void ParticleSystem::OnStart() {
    if (playOnAwake) {
        Play();
    }
}

// Particles already out stay, so a restart adds to them; call Clear as well for an empty start.
void ParticleSystem::Play() {
    // xorshift32 sticks at 0: a seed of 0 starts from 1 instead.
    m_state = seed == 0 ? 1u : static_cast<std::uint32_t>(seed);
    m_playTime = 0;
    m_emitted = 0;
    m_playing = true;
}

void ParticleSystem::Stop() {
    m_playing = false;
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

float ParticleSystem::NextFloat() {
    // Each shift-and-xor step can be undone, so a state that is not 0 never becomes 0.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, so no rounding can turn the largest value into 1.
    return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);  // [0, 1)
}

float ParticleSystem::ScaleFactor() const {
    // The absolute value lets a mirrored object count by magnitude: a scale of (-2, 1, 1) gives 2.
    const Vec3 scale = glm::abs(GetTransform().LossyScale());
    return std::max(scale.x, std::max(scale.y, scale.z));
}

void ParticleSystem::Emit(int count) {
    const Transform& transform = GetTransform();
    const Vec3 origin = transform.Position();
    const Quat rotation = transform.Rotation();
    const float scale = ScaleFactor();
    // Directions uniform over the cap of the sphere within `spread` of +Y: cos(angle) uniform.
    const float cosSpread = std::cos(std::clamp(spread, 0.f, 180.f) * math::kDegToRad);
    // The limit is tested before each particle: with 998 alive and a limit of 1000, Emit(5) adds
    // two. A zero or negative count adds none.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        // Maps the random number onto (cosSpread, 1]: a spread of 180 gives cosSpread -1 and so
        // the whole sphere, a spread of 0 gives 1 and so only the object's up.
        const float cosAngle = 1 - NextFloat() * (1 - cosSpread);
        const float sinAngle = std::sqrt(std::max(0.f, 1 - cosAngle * cosAngle));
        const float around = NextFloat() * 2 * math::kPi;
        const Vec3 local(sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around));
        Particle particle;
        particle.position = origin;
        // The scale is fixed into the particle at birth; rescaling the object later changes only
        // the particles emitted after that.
        particle.velocity = rotation * local * (speed * scale);
        // With a lifetime of 0 the particle stays until the next OnTick erases it, and Life()
        // gives 1 meanwhile.
        particle.lifetime = std::max(lifetime, 0.f);
        particle.scale = scale;
        m_particles.push_back(particle);
    }
}

void ParticleSystem::OnTick() {
    const float dt = Time::Delta();
    // Runs before the emission below, so a new particle keeps age 0 and its starting position
    // until the next frame.
    for (Particle& particle : m_particles) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) {
        return;
    }
    m_playTime += static_cast<double>(dt);
    double emitting = m_playTime;
    // The frame that passes the end still emits what was due by then: at rate 10 and duration 5, a
    // last frame reaching 5.3 s counts 50 particles, not 53.
    if (!looping && m_playTime >= static_cast<double>(duration)) {
        emitting = static_cast<double>(duration);
        m_playing = false;
    }
    // Counted from Play rather than summed frame by frame, so that rounding never drifts; the small
    // allowance lets a sum of frame deltas that lands just short of a whole particle still count it.
    constexpr double kAllowance = 1e-6;
    // Capped so that a designer's huge rate cannot overflow the count (maxParticles caps it anyway).
    constexpr double kMostDue = 1e18;
    const double wanted = static_cast<double>(std::max(rate, 0.f)) * emitting + kAllowance;
    const auto due = static_cast<std::int64_t>(std::floor(std::min(wanted, kMostDue)));
    // Only the difference from the last frame is emitted: at rate 10, going from 0.25 s to 0.42 s
    // raises due from 2 to 4 and emits two. Taking the minimum before the cast keeps a huge
    // difference within int.
    const auto count = static_cast<int>(std::min<std::int64_t>(due - m_emitted, maxParticles));
    // Stores the full due count even if the limit let fewer out, so particles held back are not
    // made up for later in a burst.
    m_emitted = due;
    Emit(count);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // Example: from 0.1 to 0.3 at half its life the size is 0.2, and a birth scale of 2 makes it
    // 0.4.
    return math::Lerp(startSize, endSize, std::clamp(particle.Life(), 0.f, 1.f)) * particle.scale;
}

Vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    return glm::mix(startColor, endColor, std::clamp(particle.Life(), 0.f, 1.f));
}

Bounds ParticleSystem::WorldBounds() const {
    if (m_particles.empty()) {
        return {GetTransform().Position(), Vec3(0)};
    }
    // Starts at a real particle, because a default box would draw the world origin into the
    // result.
    Bounds bounds{m_particles.front().position, Vec3(0)};
    for (const Particle& particle : m_particles) {
        const Vec3 half(SizeOf(particle) * 0.5f);
        bounds.Encapsulate(particle.position - half);
        bounds.Encapsulate(particle.position + half);
    }
    return bounds;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Base<Renderer>().Doc(
        "A simple, repeatable particle effect: emission, life, speed, size and colour.");
    type.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Doc("Plays when the object starts. Default true.");
    type.Field("looping", &ParticleSystem::looping)
        .Doc("Emits until stopped; off: for duration seconds only. Default true.");
    type.Field("duration", &ParticleSystem::duration)
        .Unit("s")
        .Min(0)
        .Doc("Game seconds a non-looping system emits. Default 5.");
    type.Field("rate", &ParticleSystem::rate).Min(0).Doc("Particles emitted a second. Default 10.");
    type.Field("maxParticles", &ParticleSystem::maxParticles)
        .Min(0)
        .Doc("Most particles alive at once; emission waits below it. Default 1000.");
    type.Field("lifetime", &ParticleSystem::lifetime)
        .Unit("s")
        .Min(0)
        .Doc("Game seconds a particle lives. Default 1.");
    type.Field("speed", &ParticleSystem::speed).Unit("m/s").Doc("Speed a particle leaves with. Default 1.");
    // Code can set this public field directly, so Emit clamps it to the same range itself.
    type.Field("spread", &ParticleSystem::spread)
        .Unit("deg")
        .Range(0, 180)
        .Doc("Largest angle from the object's up a particle flies at; 180 is every way. Default 25.");
    type.Field("startSize", &ParticleSystem::startSize).Unit("m").Min(0).Doc("Size when born. Default 0.1.");
    type.Field("endSize", &ParticleSystem::endSize)
        .Unit("m")
        .Min(0)
        .Doc("Size at the end of its life. Default 0.1.");
    type.Field("startColor", &ParticleSystem::startColor)
        .AsColor()
        .Doc("Colour when born. Default opaque white.");
    type.Field("endColor", &ParticleSystem::endColor)
        .AsColor()
        .Doc("Colour at the end of its life. Default white, fully transparent.");
    type.Field("seed", &ParticleSystem::seed)
        .Doc("Seed of the system's own random numbers, used again on every Play. Default 1.");
    type.Operation("Play", &ParticleSystem::Play, "Starts emitting from the beginning.");
    type.Operation("Stop", &ParticleSystem::Stop, "Stops emitting; particles out live their lives.");
    type.Operation("Clear", &ParticleSystem::Clear, "Removes every particle.");
    type.Operation("Emit", &ParticleSystem::Emit, "Emits that many particles at once.");
}

}  // namespace ck
