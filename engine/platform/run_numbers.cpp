// The numbers that say how long a run goes, on the command line and in scripts: frame counts
// and seconds of game time, read with their ranges so that every run ends.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "engine/platform/harness_internal.h"

namespace gw {
namespace {

// A word as messages show it: a long one is cut, so a pasted number does not fill the screen.
std::string Shown(std::string_view text) {
  constexpr size_t kLongest = 16;
  constexpr size_t kKept = 12;
  if (text.size() <= kLongest) return std::string(text);
  return std::string(text.substr(0, kKept)) + "... (" + std::to_string(text.size()) + " characters)";
}

// Reads all of `text` (a leading '+' allowed) as a T; nullopt when it is no T at all. A number
// beyond T's range sets `outOfRange`; a floating one then holds ±huge or about 0, as strtod says
// (from_chars leaves it alone).
template <class T>
std::optional<T> ReadWhole(std::string_view text, bool& outOfRange) {
  if (text.starts_with('+')) text.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  outOfRange = ec == std::errc::result_out_of_range;
  if (text.empty() || end != text.data() + text.size() || (ec != std::errc() && !outOfRange)) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (outOfRange) value = T(std::strtod(std::string(text).c_str(), nullptr));
  return value;
}

}  // namespace

std::optional<int64_t> ParseFrameCount(std::string_view text, std::string& error) {
  bool outOfRange = false;
  const auto value = ReadWhole<int64_t>(text, outOfRange);
  if (!value) {
    error = harness::Quote(Shown(text)) + " is not an integer";
    return std::nullopt;
  }
  if (text.starts_with('-') && (outOfRange || *value < 0)) {
    error = "frames must be 0 or more, not " + Shown(text);
    return std::nullopt;
  }
  if (outOfRange || *value > kMaxRunFrames) {
    error = "frames must be at most " + std::to_string(kMaxRunFrames) + ", not " + Shown(text);
    return std::nullopt;
  }
  return value;
}

std::optional<double> ParseSeconds(std::string_view text, std::string& error) {
  bool outOfRange = false;
  const auto read = ReadWhole<double>(text, outOfRange);
  if (!read) {
    error = harness::Quote(Shown(text)) + " is not a number of seconds";
    return std::nullopt;
  }
  const double value = *read;
  if (std::isnan(value)) {
    error = "seconds must be a number, not " + Shown(text);
    return std::nullopt;
  }
  if (value < 0) {
    error = "seconds must be 0 or more, not " + Shown(text);
    return std::nullopt;
  }
  if (value > kMaxRunSeconds) {
    error = "seconds must be at most " + std::to_string(int64_t(kMaxRunSeconds)) + ", not " + Shown(text);
    return std::nullopt;
  }
  return value;
}

}  // namespace gw
