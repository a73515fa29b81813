// Reading the words of script lines: numbers, booleans, durations and comparison operators,
// and how values print in failure messages.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {
// Turns script words into typed values, and values back into text for messages. A reader returns
// its value, or nullopt with a one-line reason in `error`; the integer and float readers share one
// from_chars template, and tolerances go through the float reader. Operators are read and printed
// from one table, and Compare applies them with a tolerance.
template <class T>
std::optional<T> ParseNumber(const ScriptWord& word, const char* what, std::string& error) {
  const std::string& s = word.text;
  const char* first = s.data();
  // from_chars takes a leading minus but no plus, so the plus is stepped over here: "+5" reads as
  // 5.
  if (!s.empty() && s[0] == '+') ++first;
  T value{};
  const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  // The whole word must be used up: "12x" stops at the x and is refused, as is a number beyond T's
  // range.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
    error = Quote(s) + " is not " + what;
    return std::nullopt;
  }
  return value;
}
}  // namespace

std::optional<int> ParseInt(const ScriptWord& word, std::string& error) {
  return ParseNumber<int>(word, "an integer", error);
}

std::optional<float> ParseFloat(const ScriptWord& word, std::string& error) {
  auto v = ParseNumber<float>(word, "a number", error);
  // from_chars accepts "inf" and "nan" as floats, so they get this far and are turned away here.
  if (v && !std::isfinite(*v)) {
    error = Quote(word.text) + " is not a finite number";
    return std::nullopt;
  }
  return v;
}

std::optional<bool> ParseBool(const ScriptWord& word, std::string& error) {
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  error = Quote(word.text) + " is not true or false";
  return std::nullopt;
}

std::optional<float> ParseTolerance(Args args, size_t at, float fallback, std::string& error) {
  if (args.size() <= at) return fallback;
  auto t = ParseFloat(args[at], error);
  if (t && *t < 0) {
    error = "the tolerance must be 0 or more, not " + args[at].text;
    return std::nullopt;
  }
  return t;
}

std::optional<int64_t> ParseSecondsAsFrames(const ScriptWord& word, std::string& error) {
  const auto seconds = ParseSeconds(word.text, error);
  if (!seconds) return std::nullopt;
  // ParseSeconds has capped the value at 1,000,000, so the product fits; 0.51 s gives 30.6 and
  // rounds to 31 frames.
  return int64_t(std::llround(*seconds * 60));
}

std::string FormatNumber(double v) {
  // Whole values bypass %.7g, which would show 12345678 as 1.234568e+07; the 1e15 bound also keeps
  // the cast in range.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(int64_t(v));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", v);
  return buffer;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string LineText(const ScriptLine& line) {
  std::string out;
  for (const ScriptWord& word : line.words)
    out += (out.empty() ? "" : " ") + (word.quoted ? Quote(word.text) : word.text);
  return out;
}

namespace {
constexpr struct {
  const char* text;
  Op op;
} kOps[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt}, {"<=", Op::Le}, {">", Op::Gt}, {">=", Op::Ge}};
}  // namespace

std::optional<Op> ParseOp(const ScriptWord& word, std::string& error) {
  for (const auto& o : kOps)
    if (word.text == o.text) return o.op;
  error = Quote(word.text) + " is not one of == != < <= > >=";
  return std::nullopt;
}

const char* OpText(Op op) {
  for (const auto& o : kOps)
    if (o.op == op) return o.text;
  return "?";
}

bool Compare(double got, Op op, double want) {
  // Grows with `want` but is at least 1e-4: a wanted 500 allows 0.05, so 500.04 counts as equal
  // and is not greater. A NaN `got` satisfies only Ne.
  const double tolerance = 1e-4 * std::max(1.0, std::fabs(want));
  const bool equal = std::fabs(got - want) <= tolerance;
  switch (op) {
    case Op::Eq:
      return equal;
    case Op::Ne:
      return !equal;
    case Op::Lt:
      return got < want && !equal;
    case Op::Le:
      return got < want || equal;
    case Op::Gt:
      return got > want && !equal;
    case Op::Ge:
      return got > want || equal;
  }
  return false;
}

}  // namespace gw::harness
