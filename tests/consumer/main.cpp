// A game built outside the kit's tree, against an installed kit: it sees only the prefix's
// include/casualkit/... headers and links the installed libraries. It spins an object for half a
// second of game time and checks the turn, and asks the game library for one of its types, so that a
// missing header, library or link dependency in the installed kit fails here.
#include "Spinner.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/game/GameTypes.h"

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: casualkit_consumer DATA_DIR\n");
        return 2;
    }
    const auto engine = ck::MakeEngine(ck::EngineConfig{argv[1], "casualkit-consumer", 1});
    ck::SceneObject& object = engine->CreateObject("Spinner");
    object.AddComponent<ck::Spinner>();
    engine->RunFrames(30, 1.f / 60);  // 0.5 s at 90 degrees a second

    const float turned = object.GetTransform().EulerAngles().y;
    if (std::abs(turned - 45.f) > 0.01f) {
        std::fprintf(stderr, "casualkit_consumer: the spinner turned %g degrees, expected 45\n", turned);
        return 1;
    }
    ck::TypeRegistry registry;
    ck::RegisterAllTypes(registry);
    if (registry.Find<ck::GameManager>() == nullptr) {
        std::fprintf(stderr, "casualkit_consumer: the game library registered no GameManager\n");
        return 1;
    }
    std::printf("casualkit_consumer: the spinner turned %g degrees\n", turned);
    return 0;
}
