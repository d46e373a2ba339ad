#pragma once

#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/SceneFile.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/DataTestTypes.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck::datatest {

/// An engine with the data layer's test types registered and a template library installed.
class DataTest : public test::EngineTest {
protected:
    DataTest() {
        RegisterDataTestTypes(registry);
        TemplateLibrary::Install(*engine, registry);
    }

    /// Loads scene file text as scene "Test" (hooks run as for any scene load).
    Scene& LoadScene(const std::string& text, const std::string& file = "scenes/Test.scene.json") {
        engine->Scenes().Register("Test", [this, text, file](Engine& e, Scene& scene) {
            return SceneFile::Load(SceneFileContext{e, registry, file}, text, scene, false, problems);
        });
        Scene* scene = engine->Scenes().Load("Test");
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    /// Every problem, one per line, for failure messages.
    std::string Problems() const {
        std::string out;
        for (const Diagnostic& d : problems.Entries()) {
            out += d.ToString() + "\n";
        }
        return out;
    }

    TypeRegistry registry;
    Diagnostics problems;
};

}  // namespace ck::datatest
