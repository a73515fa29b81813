// MeshMaker: one-frame copies of a mesh stepped along Z, one per press of the primary pointer
// button.
#include "site/mesh_maker.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/input/input.h"

// Queues one mesh draw on the frame the primary button goes down, at a Z that val moves on by one
// each time. Describe supplies the mesh and material, and Update needs both.
void MeshMaker::Describe(gw::Fields& f) {
  f.VisitAsset("mesh", mesh);
  // A list stands in for one optional material: its size is 0 or 1, and resizing to 0 drops the
  // material. An existing material is kept and refilled, not replaced.
  f.VisitStructList("material",
                    gw::ListAccess{[this] { return material ? size_t(1) : size_t(0); },
                                   [this, &f](size_t n) {
                                     if (n > 1) f.Reject("material", "one material", std::to_string(n) + " materials");
                                     if (n == 0)
                                       material.reset();
                                     else if (!material)
                                       material = std::make_shared<gw::Material>();
                                   }},
                    [this](size_t i, gw::Fields& fields) {
                      if (i == 0) material->Describe(fields);
                    });
}

void MeshMaker::Start() {
  if (!mesh) gw::LogError(gameObject().Path() + " (MeshMaker): \"mesh\" is not set or does not load");
  if (!material) gw::LogError(gameObject().Path() + " (MeshMaker): \"material\" is not set");
}

void MeshMaker::Update() {
  if (!gw::Input::GetMouseButtonDown(0)) return;
  std::shared_ptr<gw::Mesh> shape = mesh.shared();
  // Returning before the increment means a press that draws nothing uses up no step.
  if (!shape || !material) return;  // reported on the first run
  // Only Z comes from the object; X and Y are world zero. With the object at Z 10, the third copy
  // lands at (0, 0, 12).
  const gw::Vec3 at(0, 0, transform().position().z + float(val));
  gw::Graphics::DrawMesh(std::move(shape), glm::translate(gw::Mat4(1), at), material, 0);
  ++val;
}
