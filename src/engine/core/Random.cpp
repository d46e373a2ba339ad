/*
 * Produces every random number and point from one process-wide state, which Next advances. Seed
 * replaces that state; without it the sequence is that of seed 0. Repeating a run therefore needs
 * the same seed and the same calls in the same order, and the point functions use a varying number
 * of draws because they retry.
 */
#include "casualkit/engine/core/Random.h"

#include <cmath>

namespace ck {
namespace {

struct State {
    std::uint32_t s[4];
};

std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

State Seeded(std::uint32_t seed) {
    std::uint64_t x = seed;
    // Braced initialisers run left to right, so the four words come out in a fixed order. Mixing
    // also keeps seed 0 from giving an all-zero state, which the generator could never leave.
    return State{{SplitMix(x), SplitMix(x), SplitMix(x), SplitMix(x)}};
}

State& Generator() {
    static State state = Seeded(0);
    return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator() = Seeded(seed);
}

std::uint32_t Random::Next() {
    auto& s = Generator().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first because max - min can exceed an int. With a span of 10, a draw of 0x80000000
    // gives offset 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 bits onto the span without the modulo's bias towards low values.
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32);
    return static_cast<int>(min + offset);
}

float Random::Value() {
    // A float holds 24 bits exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        // Rejecting the cube's corners keeps the points evenly spread; about 52% of tries pass.
        if (glm::dot(p, p) <= 1.f) {
            return p;
        }
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float length = glm::length(p);
        // Points too near the centre are redrawn, as their length is a poor divisor.
        if (length > 1e-4f) {
            return p / length;
        }
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) {
            return p;
        }
    }
}

}  // namespace ck
