// Transform: local pose, cached world matrix with dirty flags, and the parent/child tree.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world_internal.h"

namespace gw {

// Keeps each node's local pose and derives its world matrix from it on demand. The setters change
// the local fields and call MarkDirty, which flags the subtree; the next localToWorldMatrix call
// rebuilds the matrix through the parents and clears the flag. World-space setters convert into
// the parent's space and then use the local ones. SetParent relinks the tree, moves the subtree
// between scenes and wakes or sleeps it when its active state changes.
void Transform::Describe(Fields& f) {
  Vec3 p = localPosition_, e = localEulerAngles(), s = localScale_;
  f("position", p);
  f("rotation", e);
  f("scale", s);
  SetLocalPosition(p);
  // Written back only when edited, since a round trip through Euler angles could shift the
  // rotation slightly.
  if (e != localEulerAngles()) SetLocalEulerAngles(e);
  SetLocalScale(s);
}

namespace {
// Shared by all nodes, so a later change gets a larger number than any earlier one.
uint64_t poseCounter = 1;
}

void Transform::MarkDirty() {
  // Raised before the early return, so a second change made before anyone reads the matrix still
  // shows in poseVersion.
  version_ = ++poseCounter;
  if (worldDirty_) return;  // a dirty node's subtree is dirty already
  worldDirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  Mat4 local =
      glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
  // Asking the parent for its matrix cleans it first, so a clean node never sits below a dirty
  // one; MarkDirty's early return relies on that.
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldDirty_ = false;
}

// Takes the highest version up to the root, because MarkDirty may stop before it reaches this
// node. With 5 here and 9 on the parent, the result is 9.
uint64_t Transform::poseVersion() const {
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->version_);
  return v;
}

void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  q = glm::normalize(q);
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
  HierarchyChanged();
}

Mat4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
// Multiplies the scales axis by axis and ignores rotations in between, so it is exact only while
// those keep the axes aligned.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p);
}
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
// With +Z ahead and +Y up in right-handed axes, forward x up is -X.
Vec3 Transform::right() const { return rotation() * Vec3(-1, 0, 0); }

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::TransformDirection(Vec3 d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  const Quat r = QuatFromEuler(eulerDegrees);
  // A world turn goes in front of the current rotation, a local one behind it.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  const Vec3 dir = worldPoint - position();
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 z = glm::normalize(dir);
  Vec3 x = glm::cross(worldUp, z);
  // Looking along worldUp leaves no sideways axis, so Z stands in: looking straight up +Y gives x
  // = -X.
  if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, 1), z);
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  SetRotation(glm::quat_cast(glm::mat3(x, y, z)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) {
    LogError("SetParent: " + gameObject().name + " cannot become a child of its own descendant");
    return;
  }
  // Read before the relink; afterwards these would be computed through the new parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  World& w = World::Get();
  // A destroy hook may reparent while FlushDestroyed holds subtrees taken ahead; dropping them
  // makes it take them again from the new tree.
  w.DropTaken();
  const bool wasActive = gameObject().activeInHierarchy();
  Scene* scene = gameObject().scene_;

  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else if (scene) {
    auto& roots = scene->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), &gameObject()));
  }
  parent_ = newParent;
  HierarchyChanged();
  // A detached node stays in its scene and becomes one of its roots.
  Scene* target = newParent ? newParent->gameObject().scene_ : scene;
  if (newParent)
    newParent->children_.push_back(this);
  else if (target)
    target->roots_.push_back(&gameObject());
  if (target && target != scene) w.MoveToScene(gameObject(), *target);

  if (worldPositionStays) {
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 becomes 3; a parent axis near zero cannot be divided
    // by, so 6 is kept.
    for (int i = 0; i < 3; ++i) localScale_[i] = std::abs(ps[i]) > 1e-9f ? ws[i] / ps[i] : ws[i];  // mirrored too
    localPosition_ = newParent ? Vec3(newParent->worldToLocalMatrix() * Vec4(wp, 1)) : wp;
    localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * wr) : wr;
  }
  worldDirty_ = false;  // force the subtree walk below
  MarkDirty();

  const bool nowActive = gameObject().activeInHierarchy();
  if (wasActive != nowActive) {
    if (nowActive)
      w.WakeTree(gameObject());
    else
      w.SleepTree(gameObject());
  }
}

// Follows names separated by slashes, one level of children at a time. The first child that
// matches is taken without backtracking: if two are called "a" and only the second has "b", "a/b"
// gives null. An empty path gives this node.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A node counts as its own child here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
  }
  const Scene* scene = gameObject().scene();
  if (!scene) return 0;
  const auto& roots = scene->roots();
  return int(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

}  // namespace gw
