#include "OptionChecks.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ck::app {
namespace {

// Values that used to run 0 frames, hang (an endless frame loop at --fps inf) or silently become 60.
TEST(OptionChecks, RefuseWhatNoRunCanUse) {
    struct Case {
        const char* value;
        bool seconds;  // a PositiveFinite value
        bool count;    // a NonNegativeCount value
    };
    for (const Case& c : {Case{"60", true, true}, Case{"0.5", true, false}, Case{"0", false, true},
                          Case{"-1", false, false}, Case{"inf", false, false}, Case{"nan", false, false},
                          Case{"1e400", false, false}, Case{"", false, false}, Case{"12x", false, false}}) {
        CLI::App app;
        std::optional<double> seconds;
        std::optional<int> frames;
        app.add_option("--seconds", seconds)->check(PositiveFinite());
        app.add_option("--frames", frames)->check(NonNegativeCount());
        const auto accepts = [&](const std::string& option) {
            try {
                app.parse("--" + option + "=" + c.value, false);
                return true;
            } catch (const CLI::ParseError&) {
                return false;
            }
        };
        EXPECT_EQ(accepts("seconds"), c.seconds) << c.value;
        EXPECT_EQ(accepts("frames"), c.count) << c.value;
    }
}

}  // namespace
}  // namespace ck::app
