// Strict JSON reading: nlohmann's parser (no comments) plus a check for repeated keys, with
// parse faults turned into content errors that name line and column.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/content/content_internal.h"

namespace gw::content {
namespace {

// Tracks where the parser is, so a repeated key can be named by its JSON pointer.
class KeyChecker {
 public:
  KeyChecker(const std::string& file, Report& report) : file_(file), report_(report) {}

  bool operator()(int, json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        CountElement();
        frames_.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case json::parse_event_t::value:
        CountElement();
        break;
      case json::parse_event_t::key:
        Key(parsed.get_ref<const std::string&>());
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array;
    size_t count;
    std::string key;
    std::vector<std::string> keys;
  };

  void CountElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }

  void Key(const std::string& key) {
    if (frames_.empty()) return;
    Frame& f = frames_.back();
    f.key = key;
    for (const std::string& k : f.keys) {
      if (k != key) continue;
      Where at{&file_, {}};
      for (const Frame& frame : frames_) at = frame.array ? at / (frame.count - 1) : at / std::string_view(frame.key);
      report_.Add(at, "each key once in an object", "it again");
      return;
    }
    f.keys.push_back(key);
  }

  const std::string& file_;
  Report& report_;
  std::vector<Frame> frames_;
};

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line L, column C:
// REASON"; the reason is what the error shows.
ContentError FromParseError(const json::parse_error& e, const std::string& file) {
  ContentError error{file, "", "valid JSON", e.what()};
  const std::string what = e.what();
  const size_t at = what.find("at line ");
  if (at != std::string::npos &&
      std::sscanf(what.c_str() + at, "at line %d, column %d", &error.line, &error.column) == 2) {
    const size_t colon = what.find(": ", at);
    if (colon != std::string::npos) error.found = what.substr(colon + 2);
  }
  if (error.line == 0) error.line = 1;
  return error;
}

}  // namespace

std::optional<json> ParseJson(std::string_view text, const std::string& file, Report& report) {
  KeyChecker checker(file, report);
  try {
    return json::parse(
        text.data(), text.data() + text.size(),
        [&checker](int depth, json::parse_event_t event, json& parsed) { return checker(depth, event, parsed); });
  } catch (const json::parse_error& e) {
    report.Add(FromParseError(e, file));
  } catch (const json::exception& e) {
    report.Add(ContentError{file, "", "valid JSON", e.what(), 1, 1});
  }
  return std::nullopt;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return true;
}

}  // namespace gw::content
