// Harness commands that print what the game holds: an object or component named by a PATH and
// the whole loaded scene as scene-file JSON, and the world-state hash.
#include "engine/content/content.h"
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

// An object prints on one line; the whole scene indented, as a scene file reads.
constexpr int kSceneIndent = 2;

std::optional<Action> CompilePrint(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  if (!path) return std::nullopt;
  return [path = *path](Run&) {
    const PathTarget target = ResolvePath(path);
    if (!target.object) return StepResult::Error(target.error);
    const nlohmann::json json = target.component ? ComponentToJson(*target.component) : ObjectToJson(*target.object);
    LogLine(path.text + " = " + json.dump());
    return StepResult::Ok();
  };
}

std::optional<Action> CompilePrintScene(Args, std::string&) {
  return [](Run&) {
    LogLine(SceneToJson(SceneManager::GetActiveScene()).dump(kSceneIndent));
    return StepResult::Ok();
  };
}

std::optional<Action> CompilePrintHash(Args, std::string&) {
  return [](Run&) {
    LogLine("world hash " + HashText(WorldHash()));
    return StepResult::Ok();
  };
}

}  // namespace

void AddPrintCommands(CommandTable& table) {
  table.commands.push_back({"print", "print PATH", 1, 1, CompilePrint});
  table.commands.push_back({"print.scene", "print.scene", 0, 0, CompilePrintScene});
  table.commands.push_back({"print.hash", "print.hash", 0, 0, CompilePrintHash});
}

}  // namespace gw::harness
