// Links the game opens in the platform's browser or store app, and the seam that opens them.
// The store and privacy addresses are build settings; OpenUrl is replaced by the platform.
#pragma once

#include <functional>
#include <string>

namespace external_links {

// Build settings of the store and privacy links.
struct StoreSettings {
  std::string appDetailsLink = "market://details?id=";  // the store's app-details link
  std::string packageId = "org.groundworks.construction";
  std::string developerPage = "market://search?q=pub:Groundworks";
  std::string privacyPolicy = "https://groundworks.example.org/privacy";
};
// The settings in use; the app may overwrite them at start.
StoreSettings& Settings();

// This game's own page in the store: the app-details link followed by the package id.
std::string GameStorePage();

// Opens a link. By default it only logs "OpenUrl: <link>"; the platform layer may install a
// real opener. Configuration, not game state: App::Reset leaves it as it is.
extern std::function<void(std::string)> OpenUrl;

}  // namespace external_links
