// Euler angles in the world's convention: R = Ry(y) * Rx(x) * Rz(z), degrees, wrapped to [0, 360).
#include <cmath>

#include "engine/core/core.h"

namespace gw {

float WrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w = 0.0f;  // fmod of a tiny negative value rounds up to 360
  return w;
}

Quat QuatFromEuler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(Quat q) {
  // glm matrices are column-major: m[col][row]. With M = Ry Rx Rz:
  //   M(1,2) = -sin x,  M(0,2) = sin y cos x,  M(2,2) = cos y cos x,
  //   M(1,0) = cos x sin z,  M(1,1) = cos x cos z.
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
  const double sx = std::clamp(-m[2][1], -1.0, 1.0);
  double x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999995) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // pitch at +-90: yaw and roll share one axis; put it all in yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {WrapDegrees(float(glm::degrees(x))), WrapDegrees(float(glm::degrees(y))),
          WrapDegrees(float(glm::degrees(z)))};
}

}  // namespace gw
