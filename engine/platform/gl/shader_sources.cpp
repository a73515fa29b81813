// The renderer's shaders, written once in the common subset of GLSL 3.30 core and GLSL ES 3.00;
// WithPrelude adds the version line and precisions.
#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {

// Meshes and terrain. Instances carry the model matrix, colour and main-texture offset/scale.
// The fragment stage compiles only what LIT, SHADOWS, FOG, POINTS and TEXTURED (defined in
// front) ask for.
// Normals use the inverse-transpose of a rotation-and-scale matrix: M * (n / scale^2).
const ShaderSource kLitShader = {"lit",
                                 R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-12)));
  vWorld = world.xyz;
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vec3 n = normalize(vNormal);
  vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)",
                                 R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // start, end
uniform vec3 uFogColor;
uniform int uPointCount;
uniform vec4 uPointPositions[4];
uniform vec4 uPointColors[4];

float SunVisibility() {
#ifdef SHADOWS
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, p);
#else
  return 1.0;
#endif
}

void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUv) * vColor;
#else
  vec4 base = vColor;  // the white texture
#endif
#ifndef LIT
  fragColor = base;
#else
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0) * SunVisibility();
#ifdef POINTS
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPositions[i].xyz - vWorld;
    float distance = length(toLight);
    float falloff = clamp(1.0 - distance / uPointPositions[i].w, 0.0, 1.0);
    light += uPointColors[i].rgb * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * falloff * falloff;
  }
#endif
  vec3 color = base.rgb * light;
#ifdef FOG
  float distance = length(vWorld - uCameraPosition);
  float f = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
  color = mix(uFogColor, color, f);
#endif
  fragColor = vec4(color, base.a);
#endif
}
)"};

// Fills a depth map, so the fragment stage is empty: the depth comes from gl_Position without any
// colour output. The attribute locations match those of the lit shader, which lets the same vertex
// arrays and instance buffer serve both, with normals, uvs, colours and uv transforms left unread.
// The model matrix must be applied as it is there, or shadows would drift away from the meshes
// that cast them.
const ShaderSource kShadowShader = {"shadow",
                                    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)",
                                    R"(
void main() {}
)"};

// A triangle over the whole viewport; the view ray of each corner picks the gradient.
const ShaderSource kSkyShader = {"sky",
                                 R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)",
                                 R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
  float y = normalize(vDirection).y;
  vec3 color = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.55)) : mix(uHorizon, uGround, pow(-y, 0.35));
  fragColor = vec4(color, 1.0);
}
)"};

// Positions arrive in world space, so there is no model matrix, and locations 1 and 2 hold uv and
// colour, unlike the mesh layout. The fog factor is 1 up to the start and 0 from the end on: with
// start 10, end 50 and distance 40 it is (50 - 40) / 40 = 0.25, a quarter of the effect's colour
// and three quarters of uFogTarget. Additive effects need black there because adding the fog
// colour would brighten what lies behind them. Alpha is not fogged, and the lower limit of 1e-4
// avoids dividing by zero when start equals end.
const ShaderSource kEffectShader = {"effect",
                                    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                                    R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec4 uFog;        // start, end, on
uniform vec3 uFogTarget;  // the fog colour, or black for additive effects
void main() {
  vec4 color = texture(uTexture, vUv) * vColor;
  if (uFog.z > 0.5) {
    float distance = length(vWorld - uCameraPosition);
    float f = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    color.rgb = mix(uFogTarget, color.rgb, f);
  }
  fragColor = color;
}
)"};

// The UI's quads: pixel positions to clip space, with everything the fragment programs read.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Images and glyphs. Rounded corners come from the distance to a rounded box in pixels, so they
// stay crisp at any size; fills cut the element by its own 0..1 coordinates.
const ShaderSource kUiShader = {"ui", kUiVertex,
                                R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;

#ifdef FILLED
const float kTau = 6.28318530718;

// Fill origins: 0 left, 1 right, 2 bottom, 3 top.
bool Filled() {
  int method = int(vFill.x + 0.5);
  int origin = int(vFill.y + 0.5);
  float amount = vFill.z;
  if (method == 0 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (method == 1) return origin == 1 ? vLocal.x >= 1.0 - amount : vLocal.x <= amount;
  if (method == 2) return origin == 3 ? vLocal.y >= 1.0 - amount : vLocal.y <= amount;
  vec2 p = (vLocal - 0.5) * vShape.xy;
  vec2 start = origin == 0 ? vec2(-1.0, 0.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, -1.0)
                                                                                            : vec2(0.0, 1.0);
  float turn = atan(p.y, p.x) - atan(start.y, start.x);
  if (vFill.w > 0.5) turn = -turn;
  return mod(turn + 2.0 * kTau, kTau) <= amount * kTau;
}
#endif

void main() {
#ifdef GLYPHS
  if (vShape.w > 0.5) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    return;
  }
#endif
#ifdef FILLED
  if (!Filled()) discard;
#endif
#ifdef SPRITE
  vec4 color = texture(uSprite, vUv) * vColor;
#else
  vec4 color = vColor;  // the white sprite
#endif
#ifdef ROUNDED
  float radius = vShape.z;
  if (radius > 0.0) {
    vec2 q = abs((vLocal - 0.5) * 2.0 * vShape.xy) - vShape.xy + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  }
#endif
  fragColor = color;
}
)"};

}  // namespace gw::gl
