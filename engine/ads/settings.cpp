// Reading the ad networks' settings (files and the --ads pairs): each pair is checked for its key,
// its number's range and the test-device id's shape; a source with a fault changes nothing.
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/ads/ads.h"
#include "engine/core/core.h"

namespace gw::ads {
namespace {

constexpr size_t kTestDeviceDigits = 15;
// The messages in ApplyPair spell out these limits and the digit count as text, so a change here
// needs the same change there.
constexpr double kMaxDelay = 60;
constexpr double kMinLength = 1;
constexpr double kMaxLength = 120;

Settings current;

// Returns a narrower view of the same text, so the caller's text must outlive it. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<bool> ReadSwitch(std::string_view v) {
  if (v == "1") return true;
  if (v == "0") return false;
  return std::nullopt;
}

std::optional<double> ReadSeconds(std::string_view v, double min, double max) {
  double out = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The number must use up the whole value, so "5s" is refused, as is an empty value. The range
  // test is written as a negation so that "nan", which from_chars accepts, fails it too.
  if (ec != std::errc() || end != v.data() + v.size() || !(out >= min && out <= max)) return std::nullopt;
  return out;
}

std::optional<Viewer> ReadViewer(std::string_view v) {
  if (v == "finish") return Viewer::Finish;
  if (v == "skip") return Viewer::Skip;
  if (v == "fail") return Viewer::Fail;
  if (v == "player") return Viewer::Player;
  return std::nullopt;
}

bool IsTestDeviceId(std::string_view v) {
  if (v.size() != kTestDeviceDigits) return false;
  for (char c : v)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Applies one `key=value` pair; the reason it cannot, else "".
std::string ApplyPair(std::string_view pair, Settings& s) {
  // Splits at the first equals sign; any later one belongs to the value.
  const size_t eq = pair.find('=');
  if (eq == std::string_view::npos) return "expected key=value";
  const std::string_view key = Trim(pair.substr(0, eq));
  const std::string_view value = Trim(pair.substr(eq + 1));
  if (key == "fill" || key == "fallback") {
    const auto on = ReadSwitch(value);
    if (!on) return std::string(key) + " takes 1 or 0";
    (key == "fill" ? s.primaryFills : s.fallbackReady) = *on;
  } else if (key == "watch") {
    const auto viewer = ReadViewer(value);
    if (!viewer) return "watch takes finish, skip, fail or player";
    s.viewer = *viewer;
  } else if (key == "delay") {
    const auto v = ReadSeconds(value, 0, kMaxDelay);
    if (!v) return "delay takes seconds from 0 to 60";
    s.loadDelay = *v;
  } else if (key == "length") {
    const auto v = ReadSeconds(value, kMinLength, kMaxLength);
    if (!v) return "length takes seconds from 1 to 120";
    s.videoLength = *v;
  } else if (key == "test_device") {
    if (!IsTestDeviceId(value)) return "test_device takes an id of 15 digits";
    s.testDeviceId = std::string(value);
  } else {
    return "unknown key \"" + std::string(key) + "\" (fill, fallback, watch, delay, length, test_device)";
  }
  return "";
}

}  // namespace

// Pairs are applied to a copy, and reading goes on after a fault so that one pass reports all of
// them. The copy replaces the caller's settings only when no pair failed; a repeated key takes its
// last value.
bool ApplySettings(std::string_view text, std::string_view place, bool commaSeparated, Settings& settings,
                   std::vector<std::string>& errors) {
  Settings next = settings;
  // The caller's list may already hold errors from another source, so only growth during this call
  // counts as failure.
  const size_t before = errors.size();
  const char separator = commaSeparated ? ',' : '\n';
  int line = 0;
  size_t start = 0;
  // The last piece sets start to one past the size, which ends the loop. Empty text or a trailing
  // separator just gives an empty piece, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(start, end - start);
    start = end + 1;
    ++line;
    // Comments exist only in the line form; in a comma list a # stays part of the value. With no #
    // the whole line is kept.
    if (!commaSeparated) item = item.substr(0, item.find('#'));
    item = Trim(item);
    if (item.empty()) continue;
    const std::string why = ApplyPair(item, next);
    if (why.empty()) continue;
    const std::string at = commaSeparated ? std::string(place) : std::string(place) + ":" + std::to_string(line);
    errors.push_back(at + ": \"" + std::string(item) + "\": " + why);
  }
  if (errors.size() != before) return false;
  settings = next;
  return true;
}

bool ApplySettingsFile(const std::filesystem::path& file, Settings& settings) {
  std::error_code ec;
  // A settings file is optional: when there is none, the settings stay as they are and the call
  // succeeds.
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  // An empty file is no error: copying nothing marks the output stream as failed, not the input
  // stream tested here.
  if (!in.is_open() || in.bad()) {
    LogError(file.string() + ": cannot be read; the ad settings before it stay");
    return false;
  }
  std::vector<std::string> errors;
  if (ApplySettings(text.str(), file.string(), false, settings, errors)) return true;
  for (const std::string& e : errors) LogError(e);
  return false;
}

// Hands out the live object, so a reference kept across Configure sees the new values.
const Settings& CurrentSettings() { return current; }
void Configure(const Settings& settings) { current = settings; }

}  // namespace gw::ads
