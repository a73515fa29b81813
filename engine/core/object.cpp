// The slot table behind Ref<T>: a slot's generation rises when its object is destroyed, so
// old handles read empty. Also the component registry and method lookup.
#include <cassert>

#include "engine/core/core.h"

namespace gw {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Never destroyed: objects may still be freed by other statics while the process exits.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 is the null handle
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = uint32_t(slots.size());
    slots.push_back({});
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  Slot& s = Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

const char* ArgTypeName(ArgType t) {
  switch (t) {
    case ArgType::None:
      return "no argument";
    case ArgType::Int:
      return "an integer";
    case ArgType::Float:
      return "a number";
    case ArgType::Bool:
      return "a boolean";
    case ArgType::String:
      return "a string";
    case ArgType::Object:
      return "an object reference";
  }
  return "?";
}

const Method* TypeInfo::FindMethod(std::string_view method) const {
  for (const Method& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

void Registry::Add(const TypeInfo& type) { types_[type.name] = &type; }

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, type] : types_) out.push_back(type);
  return out;
}

Registry& Types() {
  static Registry registry;
  return registry;
}

void RegisterCoreComponents(Registry& registry) { registry.Register<Transform>(); }

}  // namespace gw
