#pragma once

#include <cstdint>
#include <optional>

namespace ck::app {

/// Runs the engine demo scene (a spinning turret, movers and a spawner) headlessly and prints what
/// happened: frames, physics ticks, objects. Shows the engine loop without any game folder.
int RunDemo(std::optional<double> seconds, std::optional<int> frames, float fps, std::uint32_t seed);

}  // namespace ck::app
