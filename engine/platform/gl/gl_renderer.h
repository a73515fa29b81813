// The GL renderer behind the window: draws the render module's cameras, meshes, terrain,
// particles and trails, then the UI, on GL 3.3 core or GLES 3.0. Free of SDL and of GL headers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw::gl {

// ---------------------------------------------------------------------------------------------
// Types

// Which shading language the context speaks; one set of shader sources serves both.
enum class Dialect { Desktop33, Es30 };

struct RendererDef {
  Dialect dialect = Dialect::Desktop33;
  // Frames are drawn into the renderer's own framebuffer and copied to the window, so that
  // ReadFrame can read them (screenshots, tests); otherwise they are drawn straight into the
  // window, which then needs a depth buffer of its own, and cannot be read.
  bool keepFrames = false;
};

// The frame's passes, in the order they run; a camera's sky, meshes and effects add up over
// the cameras.
enum class Pass { Shadow, Clear, Sky, Scene, Effects, Ui, Present, Count };
inline constexpr int kPassCount = int(Pass::Count);
inline constexpr const char* kPassNames[kPassCount] = {"shadow", "clear", "sky", "scene", "effects", "ui", "present"};

// What one frame sent to GL (the benchmark reads it).
struct FrameStats {
  int drawCalls = 0;  // every glDraw* call
  int instances = 0;  // mesh instances drawn, over all cameras and the shadow pass
  int triangles = 0;
  int cameras = 0;
  bool shadows = false;
  int msaaSamples = 0;
  int glErrors = 0;  // errors GL raised while drawing the frame; 0 unless the renderer misuses GL
  // GPU milliseconds per pass by GL timer queries, read a few frames late so nothing waits;
  // all zero where the context has no timer queries (GLES).
  std::array<float, kPassCount> passMs{};
};

// An RGBA8 image, rows bottom to top (as GL reads them).
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// ---------------------------------------------------------------------------------------------
// The renderer. Every call needs the GL context that was current at Init.

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the shaders and GPU state; false with `error` naming what failed (a shader's compile
  // log). UI text comes from the font service (engine/text).
  bool Init(const RendererDef& def, std::string& error);
  // Frees every GL object; the context must still be current.
  void Shutdown();

  // Draws a frame of `width` x `height` pixels into the context's default framebuffer: through a
  // multisampled framebuffer at quality levels with anti-aliasing, through a kept one when
  // frames are kept.
  void Draw(int width, int height);
  // The last frame drawn, as it was shown; empty unless frames are kept.
  FramePixels ReadFrame() const;
  const FrameStats& lastFrame() const;

  // Drops every cached upload (meshes, textures, render targets, glyphs): a new app run frees
  // the assets they were made from.
  void ForgetAssets();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw::gl
