// MeshMaker: each press of the primary pointer button draws one more copy of a mesh, one unit
// further along Z than the last, shown for the frame of the press only.
#pragma once

#include <memory>

#include "engine/core/core.h"
#include "engine/render/render.h"

// A mesh field that can hand the loaded mesh to the one-frame draw queue, which keeps it alive
// until the frame has been drawn.
class SharedMeshAsset : public gw::Asset<gw::Mesh> {
 public:
  std::shared_ptr<gw::Mesh> shared() const {
    get();
    return std::static_pointer_cast<gw::Mesh>(cached);
  }
};

class MeshMaker : public gw::Component {
  GW_COMPONENT(MeshMaker)
 public:
  SharedMeshAsset mesh;                    // the mesh to draw
  std::shared_ptr<gw::Material> material;  // the material to draw it with

  // Copies drawn so far: the next one goes this many units past the object's Z.
  int drawn() const { return val; }

  // "mesh" (a mesh path), "material" (a list holding the one Material's fields).
  void Describe(gw::Fields& f) override;
  // A missing mesh or material is reported once; the maker then draws nothing.
  void Start() override;
  void Update() override;

 private:
  int val = 0;
};
