/*
 * Keeps one set of web page addresses for the whole program, filled from the game settings and
 * read through a const reference.
 */
#include "casualkit/core/WebPages.h"

#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {
namespace {

// Built on first use, so Current works before Configure and then yields empty addresses.
WebPages& Pages() {
    static WebPages pages;
    return pages;
}

}  // namespace

const WebPages& WebPages::Current() {
    return Pages();
}

void WebPages::Configure(WebPages pages) {
    Pages() = std::move(pages);
}

bool WebPages::Configure(const TypeRegistry& registry, const GameSettings& settings) {
    // A missing section counts as success and clears addresses configured earlier.
    if (!settings.HasSection(kSettingsSection)) {
        Configure(WebPages{});
        return true;
    }
    WebPages pages;
    const bool read = settings.ReadSection(registry, kSettingsSection, pages);
    // Stored even when the read failed; only the result tells the caller.
    Configure(std::move(pages));
    return read;
}

void WebPages::Describe(TypeBuilder<WebPages>& type) {
    type.Doc("The web pages the settings screen opens.");
    type.Field("tosLink", &WebPages::tosLink).Doc("Address of the terms-of-service page.");
    type.Field("ppLink", &WebPages::ppLink).Doc("Address of the privacy-policy page.");
}

}  // namespace ck
