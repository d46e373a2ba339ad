#pragma once

#include <string>

namespace ck {

class GameSettings;
class TypeRegistry;
template <class T>
class TypeBuilder;

/// The web pages a build links to, read from the game folder's settings.json (section "webPages",
/// `{ "tosLink": "https://…", "ppLink": "https://…" }`) when the game boots.
struct WebPages {
    // Designer fields: documented in Describe (WebPages.cpp).
    std::string tosLink;
    std::string ppLink;

    /// The build's pages; empty until Configure.
    static const WebPages& Current();
    /// Takes the build's pages.
    static void Configure(WebPages pages);
    /// Takes the build's pages from settings.json; a build without the section links to nothing
    /// (the settings screen's own addresses still work). False when the section could not be read.
    static bool Configure(const TypeRegistry& registry, const GameSettings& settings);

    /// The settings.json section the pages are read from.
    static constexpr const char* kSettingsSection = "webPages";

    static void Describe(TypeBuilder<WebPages>& type);
};

}  // namespace ck
