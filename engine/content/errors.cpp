// Content errors: their printed form, JSON pointers to the faulty value, and the short
// descriptions of values that errors show after "found".
#include <algorithm>
#include <unordered_set>

#include "engine/content/content_internal.h"

namespace gw {

// Line and column win over the pointer, and an error with neither prints just "FILE: expected
// ...". Deduplicate treats two errors with the same text from here as one, so a part left out of
// this text would merge errors that differ in it.
std::string ContentError::ToString() const {
  std::string place = file + ":";
  if (line > 0)
    place += std::to_string(line) + ":" + std::to_string(column) + ":";
  else if (!pointer.empty())
    place += pointer + ":";
  std::string text = place + " expected " + expected + ", found " + found;
  // One error, one line, whatever the text it quotes holds.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

namespace content {

// Escapes the key as JSON Pointer asks: key "a/b~c" becomes "/a~1b~0c". Unescaped, its slash would
// read as one more level, here and in PointerBefore. The new place shares the `file` pointer, so
// the label must outlive every place made from it.
Where Where::operator/(std::string_view key) const {
  Where w{file, pointer};
  w.pointer.reserve(pointer.size() + key.size() + 1);
  w.pointer += '/';
  for (char c : key) {
    if (c == '~')
      w.pointer += "~0";
    else if (c == '/')
      w.pointer += "~1";
    else
      w.pointer += c;
  }
  return w;
}

Where Where::operator/(size_t index) const {
  Where w{file, pointer};
  w.pointer += '/';
  w.pointer += std::to_string(index);
  return w;
}

void Report::Add(const Where& at, std::string expected, std::string found) {
  out_.push_back(ContentError{at.file ? *at.file : std::string(), at.pointer, std::move(expected), std::move(found)});
}

namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Document order of two JSON pointers: segment by segment, array indices as numbers.
bool PointerBefore(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    a.remove_prefix(1);
    b.remove_prefix(1);
    const std::string_view sa = a.substr(0, a.find('/')), sb = b.substr(0, b.find('/'));
    if (sa != sb) {
      // Fewer digits means a smaller number, so "/objects/2" sorts before "/objects/10" without
      // parsing and without overflow. This relies on indices having no leading zeros, as
      // std::to_string writes them.
      if (AllDigits(sa) && AllDigits(sb)) return sa.size() != sb.size() ? sa.size() < sb.size() : sa < sb;
      return sa < sb;
    }
    a.remove_prefix(sa.size());
    b.remove_prefix(sb.size());
  }
  // One pointer ran out first, so a fault on a container comes before the faults inside it.
  return a.size() < b.size();
}

}  // namespace

// Touches only entries from `start_` on; errors the caller already had keep their place. Files are
// ranked by first appearance, not by name.
void Report::Deduplicate() {
  std::vector<ContentError> kept;
  std::vector<std::string> files;  // in order of first appearance
  std::unordered_set<std::string> seen;
  for (size_t i = start_; i < out_.size(); ++i) {
    ContentError& e = out_[i];
    if (!seen.insert(e.ToString()).second) continue;
    if (std::find(files.begin(), files.end(), e.file) == files.end()) files.push_back(e.file);
    kept.push_back(std::move(e));
  }
  const auto rank = [&files](const ContentError& e) {
    return std::find(files.begin(), files.end(), e.file) - files.begin();
  };
  // Stable, so several faults at one place keep the order in which they were reported.
  std::stable_sort(kept.begin(), kept.end(), [&](const ContentError& a, const ContentError& b) {
    if (a.file != b.file) return rank(a) < rank(b);
    return PointerBefore(a.pointer, b.pointer);
  });
  out_.resize(start_);
  for (auto& e : kept) out_.push_back(std::move(e));
}

std::string Quote(std::string_view text) {
  constexpr size_t kLongest = 60;
  std::string out = "\"";
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Cut only at the start of a UTF-8 sequence, never inside one.
    if (n >= kLongest && (c & 0xC0) != 0x80) {
      out += "...";
      break;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      out += "\\u00";
      out += "0123456789abcdef"[c >> 4];
      out += "0123456789abcdef"[c & 15];
    } else {
      out += char(c);
    }
    ++n;
  }
  return out + "\"";
}

std::string DescribeValue(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return Quote(value.get_ref<const std::string&>());
    case json::value_t::array:
      // Only the size is given, so a large array put in the wrong place cannot flood the error
      // line.
      return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return value.dump();
    default:
      return "an unusable value";
  }
}

}  // namespace content
}  // namespace gw
