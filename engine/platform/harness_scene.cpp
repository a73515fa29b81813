// Harness commands on the running scene and its time: loading scenes, advancing frames,
// calling operations on a type's instance, and expecting the loaded scene.
#include "engine/content/content.h"
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

std::optional<Action> CompileLoad(Args args, std::string&) {
  return [name = args[0].text](Run&) {
    if (SceneManager::LoadSceneNow(name)) return StepResult::Ok();
    return StepResult::Error("scene " + Quote(name) + " could not be loaded (see the errors above)");
  };
}

Action AdvanceBy(int64_t frames) {
  return [frames](Run& run) {
    return run.Advance(frames) ? StepResult::Ok() : StepResult{StepResult::Kind::Stopped, {}};
  };
}

std::optional<Action> CompileFrames(Args args, std::string& error) {
  auto n = ParseInt(args[0], error);
  if (!n) return std::nullopt;
  if (*n < 0) {
    error = "frames must be 0 or more, not " + args[0].text;
    return std::nullopt;
  }
  return AdvanceBy(*n);
}

std::optional<Action> CompileSeconds(Args args, std::string& error) {
  auto n = ParseSecondsAsFrames(args[0], error);
  if (!n) return std::nullopt;
  return AdvanceBy(*n);
}

// `call Type.Method [ARG]`: the argument is checked against the operation now, except an
// object argument ("@path"), which names an object of the scene the call runs in.
std::optional<Action> CompileCall(Args args, std::string& error) {
  auto name = ParseCallName(args[0], error);
  if (!name) return std::nullopt;
  const std::string& call = args[0].text;
  const TypeInfo* type = name->type;
  const Method* method = type->FindMethod(name->method);
  if (!method) {
    error = type->name + " has no operation " + Quote(name->method);
    return std::nullopt;
  }
  const bool given = args.size() == 2;
  if (given != (method->arg != ArgType::None)) {
    error = call + (given ? " takes no argument" : std::string(" needs an argument: ") + ArgTypeName(method->arg));
    return std::nullopt;
  }
  const std::string text = given ? args[1].text : "";
  std::optional<Arg> arg;
  if (method->arg != ArgType::Object) {
    arg = ParseArgFor(method->arg, text, error);
    if (!arg) {
      error = call + ": " + error;
      return std::nullopt;
    }
  }
  return [type, method, call, text, arg](Run&) {
    Component* instance = InstanceOf(*type);
    if (!instance)
      return StepResult::Error("call " + call + ": no " + type->name + " in scene " +
                               Quote(SceneManager::GetActiveScene().name));
    std::string error;
    std::optional<Arg> value = arg ? arg : ParseArgFor(method->arg, text, error);
    if (!value) return StepResult::Error("call " + call + ": " + error);
    method->call(*instance, *value);
    return StepResult::Ok();
  };
}

std::optional<Expectation> CompileExpectScene(Args args, std::string&) {
  return [name = args[0].text] {
    const std::string& loaded = SceneManager::GetActiveScene().name;
    return Check{loaded == name, "scene " + Quote(name), Quote(loaded), {}};
  };
}

}  // namespace

void AddSceneCommands(CommandTable& table) {
  table.commands.push_back({"load", "load SCENE", 1, 1, CompileLoad});
  table.commands.push_back({"frames", "frames N", 1, 1, CompileFrames});
  table.commands.push_back({"seconds", "seconds S", 1, 1, CompileSeconds});
  table.commands.push_back({"call", "call Type.Method [ARG]", 1, 2, CompileCall});
  table.expectations.push_back({"scene", "scene NAME", 1, 1, CompileExpectScene});
}

}  // namespace gw::harness
