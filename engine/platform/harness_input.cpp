// Harness commands that feed player input between frames: holding an axis, pressing or
// releasing a key, and tapping the screen.
#include "engine/input/input.h"
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

std::optional<Action> CompileAxis(Args args, std::string& error) {
  auto value = ParseFloat(args[1], error);
  if (!value) return std::nullopt;
  return [name = args[0].text, value = *value](Run&) {
    if (Input::HoldAxis(name, value)) return StepResult::Ok();
    return StepResult::Error("axis: unknown axis " + Quote(name));
  };
}

std::optional<Action> CompileKey(Args args, std::string& error) {
  const std::string& state = args[1].text;
  if (state != "down" && state != "up") {
    error = "key " + args[0].text + ": " + Quote(state) + " is not down or up";
    return std::nullopt;
  }
  return [name = args[0].text, down = state == "down"](Run&) {
    Input::SetKey(name, down);
    return StepResult::Ok();
  };
}

// Screen pixels with the origin at the bottom-left, as the input module counts them.
std::optional<Action> CompileTap(Args args, std::string& error) {
  auto x = ParseFloat(args[0], error);
  auto y = x ? ParseFloat(args[1], error) : std::nullopt;
  if (!y) return std::nullopt;
  return [at = Vec2(*x, *y)](Run&) {
    Input::Tap(at);
    return StepResult::Ok();
  };
}

}  // namespace

void AddInputCommands(CommandTable& table) {
  table.commands.push_back({"axis", "axis NAME VALUE", 2, 2, CompileAxis});
  table.commands.push_back({"key", "key NAME down|up", 2, 2, CompileKey});
  table.commands.push_back({"tap", "tap X Y", 2, 2, CompileTap});
}

}  // namespace gw::harness
