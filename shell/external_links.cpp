// Store and privacy links: their settings and the default opener, which logs the link so that
// headless runs and tests can see which page a button would open.
#include "shell/external_links.h"

#include "engine/core/core.h"

namespace external_links {

StoreSettings& Settings() {
  static StoreSettings settings;
  return settings;
}

std::string GameStorePage() { return Settings().appDetailsLink + Settings().packageId; }

std::function<void(std::string)> OpenUrl = [](std::string link) { gw::LogLine("OpenUrl: " + link); };

}  // namespace external_links
