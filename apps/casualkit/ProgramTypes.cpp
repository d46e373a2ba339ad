#include "ProgramTypes.h"

#include "core/LifecycleTypes.h"
#include "demo/DemoComponents.h"

namespace ck::app {

void RegisterProgramTypes(TypeRegistry& registry) {
    RegisterAllTypes(registry);
    demo::RegisterDemoTypes(registry);
}

}  // namespace ck::app
