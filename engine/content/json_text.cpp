// Strict JSON reading: nlohmann's SAX parser building the document, with a check for repeated
// keys on the way and parse faults placed at their line and column with a short excerpt.
#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/content/content_internal.h"

namespace gw::content {
namespace {

using DomBuilder = nlohmann::detail::json_sax_dom_parser<json>;

// Builds the document through nlohmann's own DOM builder and tracks where the parser is, so a
// repeated key is named by its JSON pointer. Each open object keeps the set of its keys, so the
// check costs one lookup per key however large the file.
class StrictHandler {
 public:
  StrictHandler(json& out, std::string_view text, const std::string& file, Report& report)
      : dom_(out, false), text_(text), file_(file), report_(report) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const std::string& s) { return Value() && dom_.number_float(v, s); }
  bool string(std::string& v) { return Value() && dom_.string(v); }
  bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t n) {
    Value();
    frames_.push_back({false, 0, {}, {}});
    return dom_.start_object(n);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    Value();
    frames_.push_back({true, 0, {}, {}});
    return dom_.start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }
  bool key(std::string& k) {
    Frame& f = frames_.back();
    f.key = k;
    if (!f.keys.insert(k).second) {
      Where at{&file_, {}};
      for (const Frame& frame : frames_) at = frame.array ? at / (frame.count - 1) : at / std::string_view(frame.key);
      report_.Add(at, "each key once in an object", "it again");
    }
    return dom_.key(k);
  }
  bool parse_error(std::size_t offset, const std::string& token, const nlohmann::detail::exception& e) {
    failed_ = true;
    report_.Add(ParseFault(offset, e, token));
    return false;
  }
  bool failed() const { return failed_; }

 private:
  struct Frame {
    bool array;
    size_t count;
    std::string key;
    std::unordered_set<std::string> keys;
  };

  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    return true;
  }

  // nlohmann's messages read "[json.exception.K.N] parse error at line L, column C: REASON" (or
  // "number overflow parsing 'TOKEN'" with no place). The place comes from the message or, for
  // an out-of-range number, from where the lexer stopped; the reason is cut to a short excerpt.
  ContentError ParseFault(size_t offset, const nlohmann::detail::exception& e, const std::string& token) const {
    ContentError error{file_, "", "valid JSON", ""};
    const std::string what = e.what();
    const size_t at = what.find("at line ");
    std::string reason;
    if (at != std::string::npos &&
        std::sscanf(what.c_str() + at, "at line %d, column %d", &error.line, &error.column) == 2) {
      const size_t colon = what.find(": ", at);
      reason = colon == std::string::npos ? what : what.substr(colon + 2);
    } else {
      error.expected = "a number within the double range";
      reason = Quote(token);
    }
    if (error.line == 0) PlaceToken(offset, token, error);
    error.found = Excerpt(reason);
    return error;
  }

  // The token just read ends `offset` bytes into the text: its line and column are counted there.
  void PlaceToken(size_t offset, const std::string& token, ContentError& error) const {
    const size_t begin = std::min(offset >= token.size() ? offset - token.size() : 0, text_.size());
    const std::string_view before = text_.substr(0, begin);
    error.line = int(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.rfind('\n');
    error.column = int(begin - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
  }

 private:
  DomBuilder dom_;
  std::string_view text_;
  const std::string& file_;
  Report& report_;
  std::vector<Frame> frames_;
  bool failed_ = false;
};

}  // namespace

std::string Excerpt(std::string_view text) {
  constexpr size_t kLongest = 80;
  std::string out;
  for (char c : text) out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  if (out.size() <= kLongest) return out;
  size_t cut = kLongest - 3;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
  return out.substr(0, cut) + "...";
}

std::optional<json> ParseJson(std::string_view text, const std::string& file, Report& report) {
  json doc;
  StrictHandler handler(doc, text, file, report);
  try {
    if (json::sax_parse(text.data(), text.data() + text.size(), &handler) && !handler.failed()) return doc;
  } catch (const json::exception& e) {
    report.Add(ContentError{file, "", "valid JSON", Excerpt(e.what()), 1, 1});
  }
  return std::nullopt;
}

}  // namespace gw::content
