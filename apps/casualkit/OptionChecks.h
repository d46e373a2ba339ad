#pragma once

#include <CLI/CLI.hpp>

namespace ck::app {

/// A number of seconds or frames per second: finite and above 0. "inf", "nan", 0 and negative values
/// are refused with a message naming the value, never taken silently.
CLI::Validator PositiveFinite();
/// A count: a whole number of 0 or more.
CLI::Validator NonNegativeCount();

}  // namespace ck::app
