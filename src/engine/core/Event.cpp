/*
 * Holds the process-wide tap pointer that Event::Raise consults before running handlers.
 */
#include "casualkit/engine/core/Event.h"

namespace ck::detail {
namespace {
EventTap g_tap = nullptr;
}

void SetEventTap(EventTap tap) {
    g_tap = tap;
}
EventTap GetEventTap() {
    return g_tap;
}

}  // namespace ck::detail
