#pragma once

#include <string>

namespace ck {

template <class T>
class TypeBuilder;

/// The web pages a build links to, read from the game folder's settings.json (section "webPages",
/// `{ "tosLink": "https://…", "ppLink": "https://…" }`) when the game boots.
struct WebPages {
    /// Address of the terms-of-service page.
    std::string tosLink;
    /// Address of the privacy-policy page.
    std::string ppLink;

    /// The build's pages; empty until Configure.
    static const WebPages& Current();
    /// Takes the build's pages (the boot calls it with the settings section).
    static void Configure(WebPages pages);

    /// The settings.json section the pages are read from.
    static constexpr const char* kSettingsSection = "webPages";

    static void Describe(TypeBuilder<WebPages>& type);
};

}  // namespace ck
