// Store and privacy links: their settings, the check that only those links are opened, and the
// default opener, which logs each link and hands it to the platform's opener when there is one.
#include "shell/external_links.h"

#include <array>
#include <string_view>

#include "engine/core/core.h"

namespace external_links {
namespace {

PlatformOpener& Platform() {
  static PlatformOpener opener;
  return opener;
}

bool HasOpenableScheme(const std::string& link) {
  static constexpr std::array<std::string_view, 2> kSchemes = {"https://", "market://"};
  for (std::string_view scheme : kSchemes)
    if (link.size() > scheme.size() && link.starts_with(scheme)) return true;
  return false;
}

void OpenThroughPlatform(const std::string& link) {
  gw::LogLine("OpenUrl: " + link);
  const PlatformOpener& open = Platform();
  if (!open) return;
  if (!IsConfiguredLink(link)) {
    gw::LogError("OpenUrl: \"" + link +
                 "\" is not an https:// or market:// link of the store and privacy settings; it is not opened");
    return;
  }
  open(link);
}

}  // namespace

StoreSettings& Settings() {
  static StoreSettings settings;
  return settings;
}

std::string GameStorePage() { return Settings().appDetailsLink + Settings().packageId; }

bool IsConfiguredLink(const std::string& link) {
  const StoreSettings& s = Settings();
  const bool configured = link == GameStorePage() || link == s.developerPage || link == s.privacyPolicy;
  return configured && HasOpenableScheme(link);
}

void SetPlatformOpener(PlatformOpener opener) { Platform() = std::move(opener); }

std::function<void(std::string)> OpenUrl = [](std::string link) { OpenThroughPlatform(link); };

}  // namespace external_links
