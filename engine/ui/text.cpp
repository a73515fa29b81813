// Text: its content fields, line breaking with the font service's kerned advances, and the
// cached layout of its lines in the element's rect.
#include "engine/text/text.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {

constexpr std::array<const char*, 9> kAlignments = {"topLeft", "top",        "topRight", "left",       "center",
                                                    "right",   "bottomLeft", "bottom",   "bottomRight"};

// A line as a byte range of the text, with its width in canvas units.
struct Span {
  size_t begin = 0, end = 0;
  float width = 0;
};

// The width is measured exactly as the renderer lays the line out (Font::Layout), so a text is
// drawn as wide as it is measured.
Span MakeSpan(std::string_view text, size_t begin, size_t end, float size) {
  while (end > begin && text[end - 1] == ' ') --end;  // trailing blanks take no room
  return {begin, end, Fonts::Current().Width(text.substr(begin, end - begin)) * size};
}

// Breaks at '\n' and, when a line grows wider than maxWidth, at its last space (or before the
// character that overflows, when the line has no space). Every line takes at least one
// character, so a narrow rect cannot stall the loop.
std::vector<Span> BreakLines(std::string_view text, float size, float maxWidth) {
  const Font& font = Fonts::Current();
  std::vector<Span> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t newline = std::min(text.find('\n', start), text.size());
    size_t lineStart = start;
    while (true) {
      float width = 0;
      uint32_t previous = 0;
      size_t lastSpace = std::string_view::npos, i = lineStart, breakAt = newline, next = newline;
      while (i < newline) {
        size_t after = i;
        const uint32_t cp = NextCodepoint(text, after);
        const float advance = (font.Kerning(previous, cp) + font.Advance(cp)) * size;
        if (cp == ' ') {
          lastSpace = i;
        } else if (width + advance > maxWidth && i > lineStart) {
          const bool atSpace = lastSpace != std::string_view::npos;
          breakAt = atSpace ? lastSpace : i;
          next = atSpace ? lastSpace + 1 : i;
          break;
        }
        width += advance;
        if (cp >= 32) previous = cp;
        i = after;
      }
      lines.push_back(MakeSpan(text, lineStart, breakAt, size));
      if (next >= newline) break;
      lineStart = next;
      while (lineStart < newline && text[lineStart] == ' ') ++lineStart;  // wrapped lines start at a word
      if (lineStart >= newline) break;
    }
    if (newline >= text.size()) break;
    start = newline + 1;
  }
  return lines;
}

float LineHeight(float size, float spacing) {
  const LineMetrics& font = Fonts::Current().metrics();
  return (font.ascent - font.descent + font.lineGap) * size * spacing;
}

// The font size under either of its names. A value read in outside 0..kLargestSize is refused
// and the size stays as it was.
void DescribeSize(Fields& f, std::string_view name, float& fontSize) {
  float size = fontSize;
  f(name, size);
  if (size == fontSize) return;
  if (size >= 0 && size <= Text::kLargestSize) {
    fontSize = size;
  } else {
    char found[32];
    std::snprintf(found, sizeof found, "%g", double(size));
    f.Reject(name, "a font size from 0 to 1000", found);
  }
}

}  // namespace

struct Text::Cache {
  std::string text;
  float fontSize = 0;
  bool wrap = false;
  float lineSpacing = 0;
  Alignment alignment = Alignment::Center;
  UiRect screen;
  Vec2 scale{0};
  uint64_t font = 0;
  TextLayout layout;
};

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }
Text::~Text() = default;

void Text::Describe(Fields& f) {
  DescribeGraphic(f);
  f("text", text);
  DescribeSize(f, "fontSize", fontSize);
  DescribeSize(f, "size", fontSize);
  f.Choice("alignment", alignment, kAlignments);
  f("wrap", wrap);
  f("lineSpacing", lineSpacing);
}

void Text::Methods(MethodTable<Text>& m) { m("SetText", &Text::SetText); }

Vec2 Text::preferredSize() const {
  float widest = 0;
  const auto lines = BreakLines(text, fontSize, std::numeric_limits<float>::infinity());
  for (const Span& s : lines) widest = std::max(widest, s.width);
  return {widest, float(lines.size()) * LineHeight(fontSize, lineSpacing)};
}

const TextLayout& Text::layout() const {
  const Node* node = FindNode(gameObject());
  const UiRect screen = node ? node->screen : UiRect{};
  const Vec2 scale = node ? node->scale : Vec2(0);
  const uint64_t fontVersion = Fonts::version();
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& c = *cache_;
  if (c.text == text && c.fontSize == fontSize && c.wrap == wrap && c.lineSpacing == lineSpacing &&
      c.alignment == alignment && c.screen == screen && c.scale == scale && c.font == fontVersion)
    return c.layout;
  c.text = text;
  c.fontSize = fontSize;
  c.wrap = wrap;
  c.lineSpacing = lineSpacing;
  c.alignment = alignment;
  c.screen = screen;
  c.scale = scale;
  c.font = fontVersion;

  TextLayout& out = c.layout;
  out.lines.clear();
  const float maxWidth = wrap && node ? node->local.size().x : std::numeric_limits<float>::infinity();
  const auto spans = BreakLines(text, fontSize, maxWidth);
  out.fontPixels = fontSize * scale.y;
  out.lineHeight = LineHeight(fontSize, lineSpacing) * scale.y;
  out.ascent = Fonts::Current().metrics().ascent * out.fontPixels;
  const int column = int(alignment) % 3, row = int(alignment) / 3;  // 0 left/top, 1 centre, 2 right/bottom
  const float block = float(spans.size()) * out.lineHeight;
  const float top = row == 0 ? screen.max.y : row == 1 ? screen.center().y + block * 0.5f : screen.min.y + block;
  for (size_t k = 0; k < spans.size(); ++k) {
    TextLine line;
    line.text = text.substr(spans[k].begin, spans[k].end - spans[k].begin);
    line.width = spans[k].width * scale.x;
    const float x = column == 0   ? screen.min.x
                    : column == 1 ? screen.center().x - line.width * 0.5f
                                  : screen.max.x - line.width;
    line.baseline = {x, top - out.ascent - float(k) * out.lineHeight};
    out.lines.push_back(std::move(line));
  }
  return out;
}

// Only a test points the UI at another file; the game draws and measures the shipped font.
bool Ui::SetFontFile(const std::string& path) { return Fonts::Use(path); }

}  // namespace gw
