// Operation arguments typed from the text of a script line (the harness's `call Type.Method ARG`):
// numbers, booleans, strings with or without quotes, and objects by "@path" in the active scene.
#include <charconv>
#include <cmath>

#include "engine/content/content_internal.h"

namespace gw {
namespace {

// Turns text into a typed argument: the blanks around it are trimmed, then the expected type picks
// how the rest is read. A failure returns nullopt and puts what was expected in `error`, which
// success leaves untouched.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

template <class T>
std::optional<T> Number(std::string_view s) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used: "12" passes, "12ab" stops at the 'a' and fails, as do empty text
  // and a value too large for T.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Arg> ParseArgFor(ArgType type, std::string_view text, std::string& error) {
  const std::string_view s = Trim(text);
  const std::string shown = content::Quote(s);
  switch (type) {
    case ArgType::None:
      if (s.empty()) return Arg{};
      error = "expected no argument, found " + shown;
      return std::nullopt;
    case ArgType::Int:
      if (auto v = Number<int>(s)) return Arg{*v};
      error = "expected a whole number, found " + shown;
      return std::nullopt;
    case ArgType::Float:
      // from_chars also reads "inf" and "nan", which the finite check turns away.
      if (auto v = Number<float>(s); v && std::isfinite(*v)) return Arg{*v};
      error = "expected a number, found " + shown;
      return std::nullopt;
    case ArgType::Bool:
      if (s == "true" || s == "false") return Arg{s == "true"};
      error = "expected true or false, found " + shown;
      return std::nullopt;
    case ArgType::String:
      if (!s.empty() && s.front() == '"') {
        // A quoted argument follows JSON's rules, escapes included.
        const auto parsed = nlohmann::json::parse(s, nullptr, false);
        // With exceptions off, malformed JSON gives a discarded value, which is not a string and
        // so ends in the error below.
        if (parsed.is_string()) return Arg{parsed.get<std::string>()};
        error = "expected a string, found " + shown;
        return std::nullopt;
      }
      return Arg{std::string(text)};  // blanks belong to a string
    case ArgType::Object: {
      // Tested before the lookup, so an object called null at the root is reached as "@null".
      if (s == "null") return Arg{static_cast<GameObject*>(nullptr)};
      // The '@' is optional: "@A/B" and "A/B" look up the same path.
      const std::string_view path = !s.empty() && s.front() == '@' ? s.substr(1) : s;
      if (GameObject* go = FindObjectAtPath(SceneManager::GetActiveScene(), path)) return Arg{go};
      error = "expected an object \"@path\" in scene \"" + SceneManager::GetActiveScene().name + "\", found " + shown;
      return std::nullopt;
    }
  }
  error = "expected a known argument type";
  return std::nullopt;
}

}  // namespace gw
