#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace ck {

/// A simple particle effect (a hit spark, a confetti burst): while playing it emits `rate` particles
/// a second from its object's position, each flying in a random direction within `spread` degrees of
/// the object's up at `speed`, for `lifetime` seconds, its size and colour going from the start to
/// the end value over its life. A non-looping system emits for `duration` seconds, then stops.
///
/// The system keeps its own random generator, seeded with `seed` on every Play, so that a run repeats
/// particle for particle whatever else draws random numbers. Sizes and speeds scale with the object's
/// largest world scale (an effect scaled by ParticleHandler grows). Particles live in world space:
/// moving the object does not drag the ones already out.
///
/// Each frame (OnTick): particles age and move, those past their life go, then new ones are emitted:
/// as many as bring the count since Play to floor(rate x seconds emitting), so 10 a second gives
/// exactly 5 by half a second and 10 by one, whatever the frame length.
class ParticleSystem : public Renderer {
public:
    /// One live particle, in world space.
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;
        float lifetime = 1;
        /// The system's scale when it was born (sizes and speed are multiplied by it).
        float scale = 1;
        /// 0 when born, 1 at the end of its life.
        float Life() const { return lifetime > 0 ? age / lifetime : 1.f; }
    };

    // Designer fields: documented in Describe (ParticleSystem.cpp).
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    float rate = 10;
    int maxParticles = 1000;
    float lifetime = 1;
    float speed = 1;
    float spread = 25;
    float startSize = 0.1f;
    float endSize = 0.1f;
    Vec4 startColor{1};
    Vec4 endColor{1, 1, 1, 0};
    int seed = 1;

    /// Starts (or restarts) emitting from the beginning of `duration`, with the generator reseeded.
    void Play();
    /// Stops emitting; particles already out live their lives.
    void Stop();
    /// Removes every particle; emitting goes on if playing.
    void Clear();
    /// Emits `count` particles at once (within maxParticles), playing or not.
    void Emit(int count);
    /// True from Play until Stop, or until a non-looping system's duration is over.
    bool IsPlaying() const { return m_playing; }
    /// True while there are particles or the system is playing.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Game seconds since Play.
    double PlayTime() const { return m_playTime; }
    /// Particles emitted by the rate since Play (Emit's not counted).
    std::int64_t EmittedCount() const { return m_emitted; }
    /// A particle's size and colour now.
    float SizeOf(const Particle& particle) const;
    Vec4 ColorOf(const Particle& particle) const;

    /// The box around the particles, each as big as its size.
    Bounds WorldBounds() const override;

    static void Describe(TypeBuilder<ParticleSystem>& type);

protected:
    void OnStart() override;
    void OnTick() override;

private:
    float NextFloat();
    float ScaleFactor() const;

    std::vector<Particle> m_particles;
    std::uint32_t m_state = 1;  // the generator's state (xorshift32)
    double m_playTime = 0;
    std::int64_t m_emitted = 0;  // by the rate since Play
    bool m_playing = false;
};

}  // namespace ck
