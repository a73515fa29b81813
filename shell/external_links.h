// Links the game opens in the platform's browser or store app, and the seam that opens them.
// The store and privacy addresses are build settings; only those links are handed on.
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

// True for the three links built from Settings() (the game's store page, the developer page,
// the privacy policy) when they start with "https://" or "market://".
bool IsConfiguredLink(const std::string& link);

// What opens a link for real: true when it did, false when it cannot here (no window).
using PlatformOpener = std::function<bool(const std::string& link)>;
// The app installs the window's opener; empty (the default) opens nothing.
void SetPlatformOpener(PlatformOpener opener);

// Opens a link. By default it logs "OpenUrl: <link>" and, with a platform opener installed,
// hands the link to it when IsConfiguredLink holds, else logs an error and opens nothing.
// Tests replace it to see which page a button opens. Configuration, not game state: App::Reset
// leaves it and the platform opener as they are.
extern std::function<void(std::string)> OpenUrl;

}  // namespace external_links
