/*
 * Fills one registry with the kit's types, then the demo's.
 */
#include "ProgramTypes.h"

#include "casualkit/game/GameTypes.h"
#include "demo/DemoComponents.h"

namespace ck::app {

void RegisterProgramTypes(TypeRegistry& registry) {
    RegisterAllTypes(registry);
    demo::RegisterDemoTypes(registry);
}

}  // namespace ck::app
