// The UI over the finished 3D view: every graphic of the draw list as quads in one buffer
// (images with their shape and fill, glyphs from the atlas), split into draws only where the
// sprite texture or the clip changes; then the toast on top.
#include <cmath>
#include <cstddef>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// Gathers the whole UI as vertices and batches first, then draws it. Draw runs the sequence:
// AddImage, AddText and AddToast all end in AddQuad, which appends four vertices and extends the
// last batch or opens a new one, so the painting order of the list is kept. Looking up glyphs can
// add to the atlas, which is why its upload comes after gathering and before the first draw call.
// Vertices and batches are rebuilt on each Draw, while the index buffer is kept and only grows
// until Destroy.
constexpr float kToastTextSize = 34;  // reference pixels at 1920x1080
// A rect covering this share of the frame or more batches apart.
constexpr float kLargeShare = 1.0f / 32;
const Color kToastBackground(0.08f, 0.08f, 0.08f, 0.85f);

}  // namespace

bool UiPass::Init(Dialect dialect, std::string& error) {
  // Units 0 and 1 have to agree with the texture bindings made in Draw.
  const auto samplers = [](const Program& program) {
    program.Use();
    program.Set("uSprite", 0);
    program.Set("uGlyphs", 1);
  };
  if (!programs_.Init(kUiShader, dialect, {"SPRITE", "GLYPHS", "ROUNDED", "FILLED"}, samplers, error)) return false;
  atlas_.Init();
  glGenSamplers(kSamplings, samplers_.data());
  // Indexed by Sampling value, so a new or reordered value needs its filter at the matching place.
  // A bound sampler overrides the texture's own filter and wrap, so a repeating texture still
  // clamps in the UI.
  const GLint minFilters[kSamplings] = {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_NEAREST};
  for (int i = 0; i < kSamplings; ++i) {
    glSamplerParameteri(samplers_[size_t(i)], GL_TEXTURE_MIN_FILTER, minFilters[i]);
    glSamplerParameteri(samplers_[size_t(i)], GL_TEXTURE_MAG_FILTER, i == kPoint ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(samplers_[size_t(i)], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[size_t(i)], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    FloatAttribute(index, size, sizeof(Vertex), offset);
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 2, offsetof(Vertex, local));
  attribute(4, 4, offsetof(Vertex, shape));
  attribute(5, 4, offsetof(Vertex, fill));
  // The vertex array remembers this binding, so Draw gets the index buffer back by binding vao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  return true;
}

void UiPass::Destroy() {
  programs_.Destroy();
  atlas_.Destroy();
  glDeleteSamplers(kSamplings, samplers_.data());
  samplers_ = {};
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  vao_ = vertexBuffer_ = indexBuffer_ = 0;
  // A new index buffer starts empty; a stale count would make Draw skip filling it.
  indexQuads_ = 0;
}

// shape holds the half size, the corner radius and a glyph flag; fill holds the method plus one (0
// for none), origin, amount and clockwise flag. Both are copied to all four vertices, so quads of
// different shapes can share a batch.
void UiPass::AddQuad(const UiRect& r, Vec2 uvMin, Vec2 uvMax, Color color, Vec4 shape, Vec4 fill, GLuint sprite,
                     const std::optional<UiRect>& clip, Sampling sampling) {
  uint8_t features = 0;
  if (sprite != 0 && sprite != white_) features |= kSprite;
  if (shape.w > 0.5f) features |= kGlyphs;
  if (shape.z > 0) features |= kRounded;
  // An image filled to 1 or more shows whole, so it does not ask for the fill feature.
  if (fill.x > 0.5f && fill.z < 1) features |= kFilled;
  const Vec2 size = r.size();
  // At 1920x1080 the limit is 64800 pixels: a 320x240 panel is large, a 200x100 button is not.
  // Large rects stay out of batches of small quads and so do not pick up their features.
  const bool large = !(features & kGlyphs) && size.x * size.y >= kLargeShare * float(width_) * float(height_);
  // Blending may be skipped only for a plain rect with full alpha; a sprite, rounded corner or
  // partial fill can leave pixels see-through.
  const bool opaque = large && features == 0 && color.w >= 1;
  // Glyphs (sprite 0) sample the atlas only, so they join whatever batch is open.
  const Batch* open = batches_.empty() ? nullptr : &batches_.back();
  const bool joins = open && open->clip == clip && open->large == large && open->opaque == opaque &&
                     (sprite == 0 || (open->sprite == sprite && open->sampling == sampling));
  if (!joins)
    batches_.push_back({0, large, opaque, sprite ? sprite : white_, sampling, clip, GLsizei(vertices_.size() / 4), 0});
  // A batch draws with the union of its quads' features, so the shader must also cope with quads
  // that lack some of them.
  batches_.back().features |= features;
  ++batches_.back().quads;
  // This corner order goes round the rect and has to match the index pattern 0, 1, 2 and 0, 2, 3
  // in Draw.
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vec2 c : corners)
    vertices_.push_back({glm::mix(r.min, r.max, c), glm::mix(uvMin, uvMax, c), color, c, shape, fill});
}

void UiPass::AddImage(const UiDrawItem& item, TextureCache& textures) {
  const Image& image = *item.image;
  const UiRect& r = item.screenRect;
  const Color color = item.graphic->drawColor();
  // Returns before the sprite is looked up, so an invisible image does not refresh its texture's
  // last use.
  if (r.size().x <= 0 || r.size().y <= 0 || color.w <= 0) return;
  const Texture* texture = image.sprite.empty() ? nullptr : Texture::LoadAsset(image.sprite).get();
  const GLuint sprite = texture ? textures.Get(texture) : white_;
  // Render targets have a single level, so they need a filter without mipmaps. The plain white
  // texture is 1x1, where one level is already the full chain.
  const Sampling sampling = !texture                                    ? kMipmapped
                            : texture->filter == Texture::Filter::Point ? kPoint
                            : texture->isRenderTarget()                 ? kLinear
                                                                        : kMipmapped;
  const Vec2 half = r.size() * 0.5f;
  float radius = 0;
  // The radius stops at half the shorter side: a 100x40 image asking for 30 gets 20.
  if (image.style == Image::Style::Rounded)
    radius = std::min(image.cornerRadius * std::min(item.screenScale.x, item.screenScale.y), std::min(half.x, half.y));
  Vec4 fill(0, 0, 1, 0);
  if (image.imageType == Image::ImageType::Filled)
    fill = Vec4(float(int(image.fillMethod) + 1), float(int(image.fillOrigin)), float(image.fillAmount),
                image.fillClockwise ? 1.0f : 0.0f);
  AddQuad(r, Vec2(0), Vec2(1), color, Vec4(half, radius, 0), fill, sprite, item.clip, sampling);
}

// Glyphs are placed at the exact size (where the layout measured them) and rasterised at the
// nearest whole pixel size, stretched only past the atlas's largest size.
void UiPass::AddRun(const Font& font, const TextRun& run, float pixels, Vec2 pen, Color color,
                    const std::optional<UiRect>& clip) {
  const float baseline = std::round(pen.y);
  const int whole = int(std::lround(pixels));
  // If the atlas rasterised a request for 512 at 128, its entries would be stretched by 4.
  const float stretch = float(whole) / float(GlyphAtlas::RasterPixels(whole));  // 1 but for huge text
  for (const PlacedGlyph& g : run.glyphs) {
    const GlyphAtlas::Entry* e = atlas_.Find(font, g.index, whole);
    // A glyph without an entry is skipped without closing the gap, since each glyph carries its
    // own offset from the pen.
    if (!e) continue;
    // Screen y grows upwards while y0 counts down from the baseline: baseline 100, y0 -12 and
    // height 14 give a top of 112 and a bottom of 98.
    const float x = std::round(pen.x + g.x) + float(e->x0) * stretch, top = baseline - float(e->y0) * stretch;
    const UiRect quad{{x, top - float(e->height) * stretch}, {x + float(e->width) * stretch, top}};
    // The v coordinates are swapped because atlas rows run downwards and the quad's min corner is
    // its bottom.
    AddQuad(quad, Vec2(e->uvMin.x, e->uvMax.y), Vec2(e->uvMax.x, e->uvMin.y), color, Vec4(0, 0, 0, 1), Vec4(0, 0, 1, 0),
            0, clip);
  }
}

// Each line is laid out from its baseline with the font the UI measured it with, at the same
// size, so it is drawn exactly as wide as the layout made room for.
void UiPass::AddText(const UiDrawItem& item) {
  const Text& text = *item.text;
  const Color color = item.graphic->drawColor();
  if (color.w <= 0) return;
  const TextLayout& layout = text.layout();
  // Past a few screens tall a glyph shows nothing more; the cap keeps the sizes in int range.
  constexpr float kLargestDrawn = 16384;
  // The limit also keeps AddRun's whole size at 1 or more, as 0.5 rounds up to 1.
  if (!(layout.fontPixels >= 0.5f)) return;  // too small to see, or not a number
  const float size = std::min(layout.fontPixels, kLargestDrawn);
  const Font& font = Fonts::Current();
  for (const TextLine& line : layout.lines)
    AddRun(font, font.Layout(line.text, size), size, line.baseline, color, item.clip);
}

void UiPass::AddToast(int width, int height) {
  const std::string message = Toast::Current();
  if (message.empty()) return;
  // The geometric mean of both ratios: 3840x1080 gives the square root of 2, so the text is 48
  // pixels.
  const float scale = std::sqrt(float(width) / 1920 * float(height) / 1080);
  const float size = std::max(1.0f, std::round(kToastTextSize * scale));
  const Font& font = Fonts::Current();
  const TextRun run = font.Layout(message, size);
  const float textWidth = run.width;
  const Vec2 centre(float(width) * 0.5f, float(height) * 0.15f);
  // Padding is one text size at each end: text 300 wide at size 34 gets a box 368 by 64.6. Passing
  // half.y as the radius makes the ends round.
  const Vec2 half(textWidth * 0.5f + size, size * 0.95f);
  AddQuad({centre - half, centre + half}, Vec2(0), Vec2(1), kToastBackground, Vec4(half, half.y, 0), Vec4(0, 0, 1, 0),
          white_, std::nullopt);
  // Centres the span from descent to ascent: 0.9 and -0.2 at size 34 put the baseline 11.9 below
  // the centre.
  const float baseline = centre.y - (font.metrics().ascent + font.metrics().descent) * size * 0.5f;
  AddRun(font, run, size, {centre.x - textWidth * 0.5f, baseline}, Color(1), std::nullopt);
}

void UiPass::Draw(int width, int height, TextureCache& textures) {
  // AddQuad reads these three, so they are set before anything is gathered.
  white_ = textures.white();
  width_ = width;
  height_ = height;
  atlas_.BeginFrame(Fonts::version());
  vertices_.clear();
  batches_.clear();
  for (const UiDrawItem& item : Ui::DrawList()) {
    if (item.image)
      AddImage(item, textures);
    else if (item.text)
      AddText(item);
  }
  AddToast(width, height);
  if (vertices_.empty()) return;
  atlas_.Upload();

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  const size_t quads = vertices_.size() / 4;
  // The indices do not depend on what the quads show, so they are rewritten only when there are
  // more quads than ever before. Doubling keeps that rare: 101 quads with room for 100 make room
  // for 200.
  if (quads > indexQuads_) {
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    for (uint32_t q = 0; q < uint32_t(indexQuads_); ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5 over 1 gives 0.5
  // + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlas_.texture());
  // Unit 0 stays active, so the binds in the loop reach uSprite.
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& b : batches_) {
    if (b.clip) {
      // Rounded outwards to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21. An inverted
      // clip ends up with size 0, as GL rejects a negative one.
      const Vec2 lo = glm::floor(b.clip->min), hi = glm::ceil(b.clip->max);
      glEnable(GL_SCISSOR_TEST);
      glScissor(GLint(lo.x), GLint(lo.y), GLsizei(std::max(hi.x - lo.x, 0.0f)), GLsizei(std::max(hi.y - lo.y, 0.0f)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (b.opaque)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    const Program& program = programs_.Get(b.features);
    program.Use();
    program.Set("uScreenSize", Vec2(float(width), float(height)));
    glBindTexture(GL_TEXTURE_2D, b.sprite);
    glBindSampler(0, samplers_[size_t(b.sampling)]);
    DrawElements(GL_TRIANGLES, b.quads * 6, 1, size_t(b.firstQuad) * 6);
  }
  // A sampler left on unit 0 would override the texture parameters of later passes.
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace gw::gl
