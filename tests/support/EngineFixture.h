#pragma once

#include "casualkit/engine/app/MakeEngine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace ck::test {

/// A fresh engine over a fresh data folder, for tests that run frames by hand.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(MakeEngine(EngineConfig{folder.Path(), "casualkit-test", 1})) {}

    TempFolder folder;
    std::unique_ptr<Engine> engine;
};

}  // namespace ck::test
