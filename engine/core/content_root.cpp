// The content root: where build.json, scenes/, templates/ and asset files live.
#include <cstdlib>

#include "engine/core/core.h"

namespace gw {
namespace {

// Holds the process-wide content root, read on first use from GW_CONTENT, or from the built-in
// GW_CONTENT_DIR when that is unset or empty, and replaceable later.
std::filesystem::path Normalised(std::filesystem::path root) {
  root = root.lexically_normal();
  // Drops a trailing slash: "data/" has no filename part, so its parent "data" is kept.
  if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();
  return root;
}

std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
    const char* env = std::getenv("GW_CONTENT");
    return Normalised(env && *env ? std::filesystem::path(env) : std::filesystem::path(GW_CONTENT_DIR));
  }();
  return root;
}

}  // namespace

void SetContentRoot(std::filesystem::path root) { Root() = Normalised(std::move(root)); }

const std::filesystem::path& ContentRoot() { return Root(); }

}  // namespace gw
