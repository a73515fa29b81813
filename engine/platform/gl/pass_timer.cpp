// GPU time per pass with GL timer queries: each pass is wrapped in a GL_TIME_ELAPSED query and
// the sums per pass are read back kFrames frames later, when the driver has long finished them.
#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {

void PassTimer::Init() {
  supported_ = epoxy_is_desktop_gl() && (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"));
}

void PassTimer::Destroy() {
  End();
  for (auto& frame : frames_) {
    for (const Timing& t : frame) spare_.push_back(t.query);
    frame.clear();
  }
  if (!spare_.empty()) glDeleteQueries(GLsizei(spare_.size()), spare_.data());
  spare_.clear();
  supported_ = false;
}

void PassTimer::BeginFrame(std::array<float, kPassCount>& ms) {
  ms.fill(0);
  if (!supported_) return;
  End();
  frame_ = (frame_ + 1) % kFrames;
  auto& old = frames_[frame_];
  for (const Timing& t : old) {
    GLuint64 ns = 0;
    glGetQueryObjectui64v(t.query, GL_QUERY_RESULT, &ns);
    ms[size_t(t.pass)] += float(double(ns) * 1e-6);
    spare_.push_back(t.query);
  }
  old.clear();
}

void PassTimer::Begin(Pass pass) {
  if (!supported_) return;
  End();
  GLuint query = 0;
  if (spare_.empty()) {
    glGenQueries(1, &query);
  } else {
    query = spare_.back();
    spare_.pop_back();
  }
  frames_[frame_].push_back({pass, query});
  glBeginQuery(GL_TIME_ELAPSED, query);
  open_ = true;
}

void PassTimer::End() {
  if (!open_) return;
  glEndQuery(GL_TIME_ELAPSED);
  open_ = false;
}

}  // namespace gw::gl
