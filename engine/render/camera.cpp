// Camera: projection and view matrices, viewport, culling layers, screen points and rays, and
// the lookup of the main camera among the enabled ones.
#include <charconv>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

constexpr std::array<const char*, 4> kClearNames = {"skybox", "color", "depth", "nothing"};

// The mask as content spells it: ["Everything"], or layer names (numbers for unnamed layers).
std::vector<std::string> MaskToNames(uint32_t mask) {
  // Only a mask with all 32 bits set gets this short form, which NamesToMask turns back into the
  // same value.
  if (mask == ~0u) return {"Everything"};
  std::vector<std::string> names;
  for (int layer = 0; layer < 32; ++layer)
    if ((mask >> layer) & 1u) {
      const std::string_view name = LayerName(layer);
      names.push_back(name.empty() ? std::to_string(layer) : std::string(name));
    }
  return names;
}

uint32_t NamesToMask(const std::vector<std::string>& names, Fields& f) {
  uint32_t mask = 0;
  for (const std::string& n : names) {
    // Returns at once, so entries after this one are not checked.
    if (n == "Everything") return ~0u;
    int layer = LayerFromName(n);
    if (layer < 0) {
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), layer);
      // The whole text must be a number from 0 to 31: "12" sets bit 12, while "12a" and "32" are
      // rejected. A rejected entry is skipped and the others still count.
      if (ec != std::errc() || end != n.data() + n.size() || layer < 0 || layer > 31) {
        f.Reject("cullingMask", "layer names (or \"Everything\")", "\"" + n + "\"");
        continue;
      }
    }
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace

// The first camera in the list with the tag wins; without a tagged one the first camera stands in,
// and with an empty list the result is null.
Camera* Camera::main() {
  const auto& cameras = render_detail::GetLists().cameras;
  for (Camera* c : cameras)
    if (c->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

Vec2 Camera::TargetSize() const {
  if (const Texture* t = targetTexture.get()) return Vec2(t->width(), t->height());
  return Screen::Size();
}
Vec2 Camera::ViewportOrigin() const { return Vec2(rect.x, rect.y) * TargetSize(); }
Vec2 Camera::ViewportSize() const { return Vec2(rect.z, rect.w) * TargetSize(); }

float Camera::Aspect(Vec2 screenSize) const {
  // A camera with a target texture ignores screenSize. On a 1600x900 screen, a rect of half width
  // and full height gives 800 / 900, about 0.89.
  const Vec2 size = targetTexture.get() ? ViewportSize() : Vec2(rect.z, rect.w) * screenSize;
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic)
    return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                      nearClipPlane, farClipPlane);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation only, so the transform's scale does not affect the view.
  const Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // A half turn about Y maps the camera's +Z (forward) to GL's -Z and its right (-X) to +X.
  return glm::scale(Mat4(1), Vec3(-1, 1, -1)) * glm::inverse(pose);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Mat4 view = viewMatrix();
  const Vec4 viewPos = view * Vec4(world, 1);
  const Vec4 clip = projectionMatrix(Aspect(Screen::Size())) * viewPos;
  // w is 0 for a point in the plane of a perspective camera, where the division has no result.
  const Vec2 ndc = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
  const Vec2 screen = ViewportOrigin() + (ndc * 0.5f + 0.5f) * ViewportSize();
  // The view looks along -Z, so the negated z is the distance in front of the camera. A point
  // behind it still gets x and y, and only the negative z tells it apart.
  return Vec3(screen, -viewPos.z);
}

ScreenRay Camera::ScreenToWorldRay(Vec2 screenPoint) const {
  const Vec2 ndc = (screenPoint - ViewportOrigin()) / ViewportSize() * 2.0f - 1.0f;
  const Mat4 inverse = glm::inverse(projectionMatrix(Aspect(Screen::Size())) * viewMatrix());
  // The point is unprojected at depth -1 and 1, on the near and far planes. The ray therefore
  // starts on the near plane, not at the camera, and the same steps serve both projections.
  const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
  const Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
  const Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

void Camera::Describe(Fields& f) {
  f("fieldOfView", fieldOfView);
  f("nearClipPlane", nearClipPlane);
  f("farClipPlane", farClipPlane);
  f("orthographic", orthographic);
  f("orthographicSize", orthographicSize);
  f.Choice("clearFlags", clearFlags, kClearNames);
  f("backgroundColor", backgroundColor);
  // The mask goes through its names and back, so a list that f leaves unchanged yields the same
  // mask.
  std::vector<std::string> layers = MaskToNames(cullingMask);
  f("cullingMask", layers);
  cullingMask = NamesToMask(layers, f);
  f("rect", rect);
  f("depth", depth);
  f("targetTexture", targetTexture);
}

void Camera::OnEnable() { render_detail::Join(render_detail::GetLists().cameras, this); }
void Camera::OnDisable() { render_detail::Leave(render_detail::GetLists().cameras, this); }

}  // namespace gw
