// Shader programs: the version prelude of each dialect, compiling and linking with the
// driver's log in the error, cached uniform locations, and the counted draw calls.
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// Samplers get explicit precisions on ES: sampler2DShadow has no default there.
constexpr const char* kDesktopPrelude = "#version 330 core\n";
// ES fragment shaders have no default float precision either, so leaving out that line would make
// their float declarations fail to compile.
constexpr const char* kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision mediump sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// Reads the log of a program or a shader, which GL serves through separate calls. The reported
// length counts the terminating null and may be 0, so the buffer holds at least one character and
// is then cut to the count really written.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(size_t(std::max(length, 1)), '\0');
  GLsizei written = 0;
  isProgram ? glGetProgramInfoLog(object, length, &written, log.data())
            : glGetShaderInfoLog(object, length, &written, log.data());
  log.resize(size_t(written));
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
  return log.empty() ? "no log" : log;
}

// Returns 0 on failure, with the label and the driver's log in error and the shader already
// deleted. On success the caller owns the shader and error is left as it was.
GLuint Compile(GLenum stage, const std::string& text, const std::string& label, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  error = label + ": " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// One set of counters shared by the whole renderer. Renderer::Draw clears it at the start of a
// frame and copies it to its last-frame stats at the end, so counts from draws outside that span
// are lost at the next clear.
FrameStats& Stats() {
  static FrameStats stats;
  return stats;
}

// Draws from the bound vertex array, whose index buffer must hold 32-bit indices. firstIndex
// counts indices, not bytes: 6 becomes a byte offset of 24. Empty draws return early and are not
// counted.
void DrawElements(GLenum mode, GLsizei count, GLsizei instances, size_t firstIndex) {
  if (count <= 0 || instances <= 0) return;
  const void* offset = reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t));
  if (instances == 1)
    glDrawElements(mode, count, GL_UNSIGNED_INT, offset);
  else
    glDrawElementsInstanced(mode, count, GL_UNSIGNED_INT, offset, instances);
  ++Stats().drawCalls;
  // Counts triangles over all instances: 36 indices drawn 10 times add 12 * 10 = 120. Other modes
  // add a draw call but no triangles.
  if (mode == GL_TRIANGLES) Stats().triangles += count / 3 * instances;
}

void DrawArrays(GLenum mode, GLint first, GLsizei count) {
  if (count <= 0) return;
  glDrawArrays(mode, first, count);
  ++Stats().drawCalls;
  if (mode == GL_TRIANGLES) Stats().triangles += count / 3;
}

// GLSL wants #version ahead of everything but comments and white space, so the prelude leads.
// Variant #defines are already part of body and land after it.
std::string WithPrelude(std::string_view body, Dialect dialect) {
  return std::string(dialect == Dialect::Es30 ? kEsPrelude : kDesktopPrelude) + std::string(body);
}

// Drops the old program first, so a failed build leaves no program at all instead of the previous
// one. error is written on failure alone.
bool Program::Build(const ShaderSource& source, Dialect dialect, std::string& error) {
  Destroy();
  const std::string name = std::string("shader ") + source.name;
  const GLuint vs = Compile(GL_VERTEX_SHADER, WithPrelude(source.vertex, dialect), name + " (vertex)", error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, WithPrelude(source.fragment, dialect), name + " (fragment)", error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is merely marked for deletion here and goes away with the
  // program, so this serves both the linked and the failed case.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = name + " (link): " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void Program::Destroy() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  // Locations belong to one linked program, so they must not outlive it; a rebuild could number
  // its uniforms differently.
  locations_.clear();
}

// Caches misses too: a uniform the linker dropped gives -1, which glUniform calls silently ignore.
// ScenePass::Use relies on this when it sets fog or light values on a variant compiled without
// them.
GLint Program::Location(const char* name) const {
  auto it = locations_.find(name);
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
  return it->second;
}

// glUniform calls write to the program in use, so this program must be current before any Set.
void Program::Set(const char* name, int v) const { glUniform1i(Location(name), v); }
void Program::Set(const char* name, float v) const { glUniform1f(Location(name), v); }
void Program::Set(const char* name, Vec2 v) const { glUniform2f(Location(name), v.x, v.y); }
void Program::Set(const char* name, Vec3 v) const { glUniform3f(Location(name), v.x, v.y, v.z); }
void Program::Set(const char* name, Vec4 v) const { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void Program::Set(const char* name, const Mat4& m) const {
  // GL_FALSE means no transpose: glm stores matrices by column, as GLSL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
// Uploads count consecutive vectors to an array uniform. values[0] is read to get the address, so
// values must point at real data.
void Program::Set(const char* name, const Vec4* values, int count) const {
  glUniform4fv(Location(name), count, glm::value_ptr(values[0]));
}

// Builds the variant with every feature at once and fails if that fails, because Get falls back on
// it; the others wait for their first use. The source and the name strings are kept by pointer and
// must outlive this object.
bool ProgramVariants::Init(const ShaderSource& source, Dialect dialect, std::vector<const char*> names,
                           std::function<void(const Program&)> onBuilt, std::string& error) {
  Destroy();
  source_ = &source;
  dialect_ = dialect;
  names_ = std::move(names);
  onBuilt_ = std::move(onBuilt);
  // One slot per feature mask, from 0 to all(). The vector keeps this size until Destroy, so
  // references returned by Get stay good until then.
  programs_.resize(size_t(all()) + 1);
  state_.assign(programs_.size(), kUnbuilt);
  return Build(all(), error);
}

void ProgramVariants::Destroy() {
  for (Program& p : programs_) p.Destroy();
  programs_.clear();
  state_.clear();
}

// Bit i of features puts a #define of names_[i] in front of the fragment text; the vertex stage is
// the same for each variant. For the lit shader, features = 5 sets bits 0 and 2 and so defines LIT
// and FOG, and errors name it "lit 5".
bool ProgramVariants::Build(uint32_t features, std::string& error) {
  std::string fragment;
  for (size_t i = 0; i < names_.size(); ++i)
    if (features & (1u << i)) fragment += std::string("#define ") + names_[i] + "\n";
  fragment += source_->fragment;
  const std::string name = std::string(source_->name) + " " + std::to_string(features);
  Program& program = programs_[features];
  // The outcome is stored either way. Without kFailed, Get would compile a broken variant again at
  // each request and log it each time.
  state_[features] =
      program.Build({name.c_str(), source_->vertex, fragment.c_str()}, dialect_, error) ? kBuilt : kFailed;
  if (state_[features] == kBuilt && onBuilt_) onBuilt_(program);
  return state_[features] == kBuilt;
}

// Bits outside all() are dropped, which keeps the index in range. The first request for a variant
// compiles it, so it may take noticeably longer than later ones. Needs a successful Init first.
const Program& ProgramVariants::Get(uint32_t features) {
  features &= all();
  if (std::string error; state_[features] == kUnbuilt && !Build(features, error))
    LogError(error + "; drawing with every feature instead");
  return programs_[state_[features] == kBuilt ? features : all()];
}

}  // namespace gw::gl
