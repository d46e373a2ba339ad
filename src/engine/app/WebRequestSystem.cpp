/*
 * Passes the start of each frame on to the delivery of web replies.
 */
#include "casualkit/engine/app/WebRequestSystem.h"

#include "casualkit/platform/WebRequests.h"

namespace ck {

void WebRequestSystem::BeginFrame(Engine& /*engine*/) {
    WebRequests::Deliver();
}

}  // namespace ck
