/*
 * Registers the struct's one field under its own name, with the text that explains its use.
 */
#include "casualkit/core/AppSettings.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AppSettings::Describe(TypeBuilder<AppSettings>& type) {
    type.Doc("Who this build is.");
    type.Field("applicationId", &AppSettings::applicationId)
        .Doc("The application identifier (package name), used for the app-store link.");
}

}  // namespace ck
