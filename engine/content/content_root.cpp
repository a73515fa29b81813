// The labels that name content files in errors: the root folder's own name and the path below it.
#include "engine/content/content.h"

namespace gw {

std::string ContentLabel(const std::filesystem::path& relativeToRoot) {
  return (ContentRoot().filename() / relativeToRoot).generic_string();
}

}  // namespace gw
