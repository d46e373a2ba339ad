/*
 * Steps particle systems through engine frames of a fixed length and compares counts, velocities,
 * sizes and colours with values worked out by hand. A system starts by itself unless playOnAwake
 * is off, so the tests set its fields between MakeSystem and the first RunFrames, before a
 * particle is born.
 */
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// Frames of an eighth of a second: exact in binary, so counts at whole seconds are exact.
constexpr float kFrame = 0.125f;

class ParticleTest : public test::EngineTest {
protected:
    ParticleSystem& MakeSystem(const char* name = "Sparks") {
        return engine->CreateObject(name).AddComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
    struct Case {
        const char* what;
        float rate;
        float lifetime;
        bool looping;
        int maxParticles;
        int frames;
        int alive;
        bool playing;
    };
    // Eight frames make one second. In the third case 2 seconds emit 20 particles, but only those
    // of the last 0.5 s still live: 10 * 0.5 = 5. The non-looping case emits for its duration of 1
    // second and stops at 10, although 2 seconds pass.
    const Case cases[] = {
        {"half a second at 10 a second", 10, 10, true, 1000, 4, 5, true},
        {"a second", 10, 10, true, 1000, 8, 10, true},
        {"only the last half second's live", 10, 0.5f, true, 1000, 16, 5, true},
        {"non-looping: 1 second of emission", 10, 10, false, 1000, 16, 10, false},
        {"capped", 10, 10, true, 3, 8, 3, true},
        {"rate 0", 0, 10, true, 1000, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& system = MakeSystem();
        system.rate = c.rate;
        system.lifetime = c.lifetime;
        system.looping = c.looping;
        system.duration = 1;
        system.maxParticles = c.maxParticles;
        engine->RunFrames(c.frames, kFrame);
        EXPECT_EQ(system.ParticleCount(), c.alive);
        EXPECT_EQ(system.IsPlaying(), c.playing);
        // The reference must not be used after this; the next case makes a system of its own.
        engine->Destroy(system.GetObject());
        engine->RunFrames(1, kFrame);
    }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    ParticleSystem& a = MakeSystem("A");
    ParticleSystem& b = MakeSystem("B");
    ParticleSystem& c = MakeSystem("C");
    // The other two keep the default seed, so this one has to differ from the default.
    c.seed = 2;
    engine->RunFrames(8, kFrame);
    ASSERT_EQ(a.ParticleCount(), 10);
    ASSERT_EQ(b.ParticleCount(), 10);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
        // One differing pair is enough, as two sequences may agree in single values.
        differs = differs || a.Particles()[i].velocity != c.Particles()[i].velocity;
    }
    EXPECT_TRUE(differs);
    // Playing again starts the same sequence over.
    const Vec3 first = a.Particles()[0].velocity;
    a.Clear();
    a.Play();
    engine->RunFrames(1, kFrame);
    // One frame at 10 a second makes 1.25 particles due, of which one is born.
    ASSERT_EQ(a.ParticleCount(), 1);
    EXPECT_EQ(a.Particles()[0].velocity, first);
}

TEST_F(ParticleTest, ParticlesFlyWithinTheSpreadAndGrowWithTheObjectsScale) {
    ParticleSystem& system = MakeSystem();
    system.GetTransform().SetLocalScale(Vec3(2));
    system.speed = 3;
    system.spread = 30;
    system.startSize = 0.5f;
    system.endSize = 1.5f;
    system.lifetime = 1.75f;  // the first particle, born in frame 1, is 0.875 s old after frame 8
    system.startColor = Vec4(1, 0, 0, 1);
    system.endColor = Vec4(0, 0, 1, 0);
    engine->RunFrames(8, kFrame);
    ASSERT_EQ(system.ParticleCount(), 10);
    for (const ParticleSystem::Particle& p : system.Particles()) {
        // The speed of 3 times the object's scale of 2.
        EXPECT_NEAR(glm::length(p.velocity), 6.f, 1e-4f);
        // The object is not rotated, so the cone opens around +Y; the extra 0.001 degrees allows
        // for rounding at its edge.
        EXPECT_LE(math::Angle(p.velocity, Vec3(0, 1, 0)), 30.001f);
    }
    // The first particle is half way through its life: size and colour half way, size doubled.
    const ParticleSystem::Particle& first = system.Particles()[0];
    EXPECT_FLOAT_EQ(first.Life(), 0.5f);
    // Half way from 0.5 to 1.5 is 1, doubled by the scale.
    EXPECT_FLOAT_EQ(system.SizeOf(first), 2.f);
    EXPECT_EQ(system.ColorOf(first), Vec4(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(ParticleTest, StopEndsEmissionAndTheLastParticlesDieOut) {
    ParticleSystem& system = MakeSystem();
    system.lifetime = 0.5f;
    engine->RunFrames(8, kFrame);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    // Stopped but still alive: IsAlive stays true while particles remain.
    EXPECT_TRUE(system.IsAlive());
    const int left = system.ParticleCount();
    engine->RunFrames(2, kFrame);
    EXPECT_LT(system.ParticleCount(), left);
    // With these two frames 0.5 s have passed since Stop, a whole lifetime, so even the youngest
    // particle is gone.
    engine->RunFrames(2, kFrame);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    // Emit works while stopped; without playOnAwake nothing starts by itself.
    system.Emit(4);
    EXPECT_EQ(system.ParticleCount(), 4);
    ParticleSystem& idle = MakeSystem("Idle");
    idle.playOnAwake = false;
    engine->RunFrames(8, kFrame);
    EXPECT_EQ(idle.ParticleCount(), 0);
    EXPECT_FALSE(idle.IsPlaying());
}

}  // namespace
}  // namespace ck
