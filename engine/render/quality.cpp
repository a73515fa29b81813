// Quality levels 0..5 and what the backend reads from them: shadows from level 2, MSAA from 4.
// Out-of-range levels are clamped with an error line; App::Reset() returns to the default.
#include <algorithm>

#include "engine/render/render_internal.h"

namespace gw {
namespace {
int level = QualitySettings::kDefaultLevel;
}

int QualitySettings::GetQualityLevel() { return level; }

void QualitySettings::SetQualityLevel(int newLevel) {
  if (newLevel < 0 || newLevel >= kLevelCount) {
    LogError("quality level " + std::to_string(newLevel) + " is outside 0.." + std::to_string(kLevelCount - 1) +
             "; clamped");
    newLevel = std::clamp(newLevel, 0, kLevelCount - 1);
  }
  level = newLevel;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return kNames;
}

bool QualitySettings::shadows() { return level >= 2; }
int QualitySettings::antiAliasing() { return level >= 4 ? 4 : 0; }

void render_detail::ResetQuality() { level = QualitySettings::kDefaultLevel; }

}  // namespace gw
