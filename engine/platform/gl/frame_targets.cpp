// The frame's own framebuffers: a multisampled one when anti-aliasing is on, and a kept
// single-sample frame, copied to the window and read back for screenshots, when frames are kept.
#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {

FrameTargets::Buffers FrameTargets::Make(int width, int height, int samples) {
  Buffers b;
  const auto storage = [&](GLenum format) {
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  glGenRenderbuffers(1, &b.color);
  glBindRenderbuffer(GL_RENDERBUFFER, b.color);
  storage(GL_RGBA8);
  glGenRenderbuffers(1, &b.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
  storage(GL_DEPTH_COMPONENT24);
  glGenFramebuffers(1, &b.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  return b;
}

void FrameTargets::Free(Buffers& b) {
  if (!b.framebuffer) return;
  glDeleteFramebuffers(1, &b.framebuffer);
  glDeleteRenderbuffers(1, &b.color);
  glDeleteRenderbuffers(1, &b.depth);
  b = {};
}

void FrameTargets::Prepare(int width, int height, int samples, bool keep) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_ && samples == samples_ && keep == keep_) return;
  Destroy();
  width_ = width;
  height_ = height;
  samples_ = samples;
  keep_ = keep;
  // A multisampled frame resolves through a single-sample one: GLES blits from multisampled
  // buffers only into buffers of the same format, which the window's need not be.
  if (keep || samples > 0) frame_ = Make(width, height, 0);
  if (samples > 0) multisampled_ = Make(width, height, samples);
}

void FrameTargets::Destroy() {
  Free(frame_);
  Free(multisampled_);
  width_ = height_ = samples_ = 0;
  keep_ = false;
}

void FrameTargets::BindDraw() const {
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer ? multisampled_.framebuffer : frame_.framebuffer);
}

void FrameTargets::Present() const {
  if (!frame_.framebuffer) return;  // drawn straight into the window
  glDisable(GL_SCISSOR_TEST);
  if (multisampled_.framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FramePixels FrameTargets::Read() const {
  FramePixels out;
  if (!keep_) return out;
  out.width = width_;
  out.height = height_;
  out.rgba.resize(size_t(width_) * size_t(height_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return out;
}

}  // namespace gw::gl
