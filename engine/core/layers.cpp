// The named layers that content and cameras use.
#include <array>
#include <utility>

#include "engine/core/core.h"

namespace gw {
namespace {
// Maps layer names to numbers and back by scanning one small table in order. An unlisted name
// gives -1; an unlisted number, such as 3, gives an empty view.
constexpr std::array<std::pair<std::string_view, int>, 7> kLayers = {{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Radar", 8},
    {"Invisible", 9},
}};
}

int LayerFromName(std::string_view name) {
  for (const auto& [n, layer] : kLayers)
    if (n == name) return layer;
  return -1;
}

std::string_view LayerName(int layer) {
  for (const auto& [n, l] : kLayers)
    if (l == layer) return n;
  return {};
}

}  // namespace gw
