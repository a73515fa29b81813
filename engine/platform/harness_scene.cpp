// Harness commands on the running scene and its time: loading, frames, calls on a type's
// instance, included scripts, and expectations on the loaded scene and how objects move.
#include <cmath>

#include "engine/content/content.h"
#include "engine/physics/physics.h"
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

// The scene name is not checked at compile time; an unknown one becomes an error only when the
// line runs.
std::optional<Action> CompileLoad(Args args, std::string&) {
  return [name = args[0].text](Run&) {
    if (SceneManager::LoadSceneNow(name)) return StepResult::Ok();
    return StepResult::Error("scene " + Quote(name) + " could not be loaded (see the errors above)");
  };
}

// Shared by `frames` and `seconds`. A run that ends early yields Stopped, not Failed or Error, so
// it is not mistaken for a broken expectation or a bad line.
Action AdvanceBy(int64_t frames) {
  return [frames](Run& run) {
    return run.Advance(frames) ? StepResult::Ok() : StepResult{StepResult::Kind::Stopped, {}};
  };
}

std::optional<Action> CompileFrames(Args args, std::string& error) {
  const auto n = ParseFrameCount(args[0].text, error);
  if (!n) return std::nullopt;
  return AdvanceBy(*n);
}

// Time is turned into whole frames here, so 0.5 seconds advances 30 frames of 1/60 s.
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
  // The table allows one or two words, so two means an argument was written. The test below
  // rejects both mismatches: an argument for an operation that takes none, and a missing one for
  // an operation that needs it.
  const bool given = args.size() == 2;
  if (given != (method->arg != ArgType::None)) {
    error = call + (given ? " takes no argument" : std::string(" needs an argument: ") + ArgTypeName(method->arg));
    return std::nullopt;
  }
  const std::string text = given ? args[1].text : "";
  std::optional<Arg> arg;
  // An empty `arg` after this block means an object argument still to be looked up. An operation
  // without an argument also goes through ParseArgFor, with empty text, so that it has a value to
  // pass on.
  if (method->arg != ArgType::Object) {
    arg = ParseArgFor(method->arg, text, error);
    if (!arg) {
      error = call + ": " + error;
      return std::nullopt;
    }
  }
  // Type and method are held as plain pointers, so the type information must outlive the action.
  // `call` is a reference here, but the capture copies the string.
  return [type, method, call, text, arg](Run&) {
    // The instance is looked up on each run, since a scene load between compiling and running can
    // replace the components.
    Component* instance = InstanceOf(*type);
    if (!instance)
      return StepResult::Error("call " + call + ": no " + type->name + " in scene " +
                               Quote(SceneManager::GetActiveScene().name));
    std::string error;
    // A value parsed at compile time is reused; an object path is resolved now, against the scene
    // that is loaded at this moment.
    std::optional<Arg> value = arg ? arg : ParseArgFor(method->arg, text, error);
    if (!value) return StepResult::Error("call " + call + ": " + error);
    method->call(*instance, *value);
    return StepResult::Ok();
  };
}

// `include FILE`: the lines of another script run here, checked when this one is parsed; its
// failures name its own lines. Includes nest at most kMaxIncludeDepth deep, which ends a loop.
constexpr int kMaxIncludeDepth = 8;

std::optional<Action> CompileInclude(Args args, std::string& error) {
  // Counts the includes being compiled at this moment: LoadScript compiles the nested lines, which
  // come back into this function. With a limit of 8, eight nested files pass and the ninth is
  // refused, so a file that includes itself ends with an error instead of endless recursion.
  static int depth = 0;
  if (depth == kMaxIncludeDepth) {
    error = "include: more than " + std::to_string(kMaxIncludeDepth) + " includes inside each other (a loop?)";
    return std::nullopt;
  }
  ++depth;
  std::vector<std::string> errors;
  std::optional<Script> script = LoadScript(args[0].text, errors);
  // Lowered before the result is examined, so a script that fails to load does not use up a level,
  // and includes that follow one another do not add up.
  --depth;
  if (!script) {
    error = "include " + args[0].text + ": ";
    for (size_t i = 0; i < errors.size(); ++i) error += (i ? "; " : "") + errors[i];
    return std::nullopt;
  }
  // The closure owns the compiled script, so the file is not read again when the line runs.
  // Passing on the outer stepper makes the included frames advance the same game.
  return [script = std::move(*script)](Run& run) {
    const ScriptOutcome outcome = RunScript(script, run.stepper());
    if (outcome.exitCode == kExitOk) return StepResult::Ok();
    // A failed expectation keeps its Failed kind through the include; other unsuccessful outcomes
    // are passed on as errors.
    if (outcome.failedExpectation) return StepResult{StepResult::Kind::Failed, outcome.message};
    return StepResult::Error(outcome.message);
  };
}

std::optional<Expectation> CompileExpectScene(Args args, std::string&) {
  return [name = args[0].text] {
    const std::string& loaded = SceneManager::GetActiveScene().name;
    return Check{loaded == name, "scene " + Quote(name), Quote(loaded), {}};
  };
}

std::string VecText(Vec3 v) {
  return "(" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + ")";
}

// The body that carries the object at a PATH: the named Rigidbody, else the object's own or its
// nearest ancestor's.
Rigidbody* CarryingBody(const ParsedPath& path, std::string& error) {
  const PathTarget target = ResolvePath(path);
  if (!target.object) {
    error = target.error;
    return nullptr;
  }
  // The cast gives null both when the PATH named no component and when it named one of another
  // type. In either case the search goes on from the object itself upwards.
  if (auto* named = dynamic_cast<Rigidbody*>(target.component)) return named;
  Rigidbody* body = target.object->GetComponentInParent<Rigidbody>();
  if (!body) error = path.text + " (" + Quote(target.object->Path()) + ") has no Rigidbody, nor has any parent";
  return body;
}

std::optional<Expectation> CompileExpectSpeed(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  // Each word is parsed only if the one before it succeeded, so `error` keeps the first reason and
  // testing `kmh` alone covers all three.
  auto op = path ? ParseOp(args[1], error) : std::nullopt;
  auto kmh = op ? ParseFloat(args[2], error) : std::nullopt;
  if (!kmh) return std::nullopt;
  return [path = *path, op = *op, kmh = *kmh] {
    // The expected text is filled in before the body is looked up, so a check that ends in an
    // error still tells what was wanted.
    Check check{false, "speed of " + path.text + " " + OpText(op) + " " + FormatNumber(kmh) + " km/h", {}, {}};
    Rigidbody* body = CarryingBody(path, check.error);
    if (!body) return check;
    // Converts metres per second, so a velocity of length 10 reads as 36 km/h. The length drops
    // the direction: reversing and falling count as positive speed too.
    const float speed = glm::length(body->velocity()) * 3.6f;
    check.holds = Compare(speed, op, kmh);
    check.got = FormatNumber(speed) + " km/h";
    return check;
  };
}

std::optional<Expectation> CompileExpectPosition(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  if (!path) return std::nullopt;
  Vec3 want{0};
  for (int i = 0; i < 3; ++i) {
    auto v = ParseFloat(args[1 + i], error);
    if (!v) return std::nullopt;
    want[i] = *v;
  }
  // The table demands all five words, so the fallback of 0 is not reached through it; index 4
  // follows the three coordinates.
  auto tolerance = ParseTolerance(args, 4, 0, error);
  if (!tolerance) return std::nullopt;
  return [path = *path, want, tolerance = *tolerance] {
    Check check{
        false, "position of " + path.text + " " + VecText(want) + " within " + FormatNumber(tolerance) + " m", {}, {}};
    const PathTarget target = ResolvePath(path);
    if (!target.object) {
      check.error = target.error;
      return check;
    }
    const Vec3 at = target.object->transform().position();
    // The straight-line distance is compared, not each axis by itself: an offset of (3, 4, 0) is 5
    // m away and fails a tolerance of 4.
    const float off = glm::length(at - want);
    check.holds = off <= tolerance;
    check.got = VecText(at) + ", " + FormatNumber(off) + " m away";
    return check;
  };
}

}  // namespace

// Loading and calling are flagged for recording because they change the game outside the input
// module. Word limits given here matter to the compilers, which index `args` without testing its
// size.
void AddSceneCommands(CommandTable& table) {
  table.commands.push_back({"load", "load SCENE", 1, 1, CompileLoad, true});
  table.commands.push_back({"frames", "frames N", 1, 1, CompileFrames});
  table.commands.push_back({"seconds", "seconds S", 1, 1, CompileSeconds});
  table.commands.push_back({"call", "call Type.Method [ARG]", 1, 2, CompileCall, true});
  table.commands.push_back({"include", "include FILE", 1, 1, CompileInclude});
  table.expectations.push_back({"scene", "scene NAME", 1, 1, CompileExpectScene});
  table.expectations.push_back({"speed", "speed PATH OP KMH", 3, 3, CompileExpectSpeed});
  table.expectations.push_back({"position", "position PATH X Y Z TOLERANCE", 5, 5, CompileExpectPosition});
}

}  // namespace gw::harness
