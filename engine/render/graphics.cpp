// One-frame mesh draws: queued by game code during a frame, read by the backend, emptied by the
// render system at the end of the frame.
#include <cassert>

#include "engine/render/render_internal.h"

namespace gw {
namespace {
std::vector<MeshDraw>& Queue() {
  static std::vector<MeshDraw> draws;
  return draws;
}
}  // namespace

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int layer) {
  assert(mesh && material && "Graphics::DrawMesh: a mesh and a material");
  Queue().push_back({std::move(mesh), matrix, std::move(material), layer});
}

const std::vector<MeshDraw>& Graphics::FrameDraws() { return Queue(); }

void render_detail::ResetDraws() { Queue().clear(); }

}  // namespace gw
