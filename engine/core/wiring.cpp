// Wired calls: content names "Type.Method" on a target object; resolved when the call runs.
// Also the default report of a field value that a Describe rejects.
#include "engine/core/core.h"

namespace gw {
namespace {
// Splits the call's name at its first dot, finds the component of that type on the target, settles
// the argument and checks its kind before invoking the method. Both Run overloads end here; false
// means an error was logged and nothing was called.
bool RunWith(const WiredCall& w, const Arg* eventArg) {
  GameObject* target = w.target.get();
  const size_t dot = w.call.find('.');
  if (!target || dot == std::string::npos) {
    LogError("wired call " + w.call + ": its target is gone");
    return false;
  }
  // With "Door.Open" the dot is at 4, giving "Door" and "Open"; both views point into w.call.
  const std::string_view type(w.call.data(), dot), method(w.call.data() + dot + 1, w.call.size() - dot - 1);
  for (const auto& c : target->components()) {
    if (c->Type().name != type) continue;
    const Method* m = c->Type().FindMethod(method);
    // The first component of the type decides: a later one of the same type is not tried.
    if (!m) break;
    Arg arg = std::visit(
        [](const auto& v) -> Arg {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, Ref<GameObject>>)
            return v.get();
          else
            return v;
        },
        w.arg);
    // The event's value only fills in for an empty wired argument; a stored one wins.
    if (std::holds_alternative<std::monostate>(arg) && eventArg) arg = *eventArg;
    // Truncates toward zero, so 2.9 arrives as 2. Nothing converts the other way: an int wired to
    // a Float method is refused below.
    if (m->arg == ArgType::Int && std::holds_alternative<float>(arg)) arg = int(std::get<float>(arg));
    const bool fits = (m->arg == ArgType::None) || (m->arg == ArgType::Int && std::holds_alternative<int>(arg)) ||
                      (m->arg == ArgType::Float && std::holds_alternative<float>(arg)) ||
                      (m->arg == ArgType::Bool && std::holds_alternative<bool>(arg)) ||
                      (m->arg == ArgType::String && std::holds_alternative<std::string>(arg)) ||
                      (m->arg == ArgType::Object && std::holds_alternative<GameObject*>(arg));
    if (!fits) {
      LogError("wired call " + w.call + " on " + target->Path() + ": needs " + ArgTypeName(m->arg));
      return false;
    }
    m->call(*c, arg);
    return true;
  }
  LogError("wired call " + w.call + ": " + target->Path() + " has no such operation");
  return false;
}
}  // namespace

void Fields::Reject(std::string_view field, std::string_view expected, std::string_view found) {
  LogError(std::string(field) + ": expected " + std::string(expected) + ", found " + std::string(found));
}

bool WiredCall::Run() const { return RunWith(*this, nullptr); }
bool WiredCall::Run(float eventValue) const {
  const Arg value = eventValue;
  return RunWith(*this, &value);
}

}  // namespace gw
