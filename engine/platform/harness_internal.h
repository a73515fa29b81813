// The harness's command table and what its subject files share: compiled actions and
// expectations, word parsing, PATH resolution and reading fields by name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/core.h"
#include "engine/platform/platform.h"

namespace gw::harness {

// ---------------------------------------------------------------------------------------------
// Running lines

// What a line did when it ran.
struct StepResult {
  enum class Kind { Ok, Failed, Error, Stopped };
  Kind kind = Kind::Ok;
  std::string message;  // Failed: "expected …, got …"; Error: the reason; Stopped: why

  static StepResult Ok() { return {}; }
  static StepResult Error(std::string reason) { return {Kind::Error, std::move(reason)}; }
};

// The run a script drives: its frames and its limits.
class Run {
 public:
  explicit Run(const FrameStepper& step) : step_(step) {}
  // Advances `frames` frames; false when the run stopped before (the game quit, frame limit).
  bool Advance(int64_t frames);
  // Advances one frame; false when the run stopped.
  bool Step() { return Advance(1); }
  // What advances a frame, for a script run inside this one (`include`).
  const FrameStepper& stepper() const { return step_; }

 private:
  const FrameStepper& step_;
};

// The state of an expectation at one moment. A non-empty `error` means it could not be
// evaluated (a PATH that does not resolve, no instance of a type).
struct Check {
  bool holds = false;
  std::string expected;  // "GamePlayScript.currentTime <= 60"
  std::string got;       // "75"
  std::string error;
};

using Args = std::span<const ScriptWord>;
// A line compiled into what it does. Compilers return nullopt and set `error` for a line that
// cannot be parsed.
using Action = std::function<StepResult(Run&)>;
using Expectation = std::function<Check()>;
using ActionCompiler = std::function<std::optional<Action>(Args, std::string& error)>;
using ExpectationCompiler = std::function<std::optional<Expectation>(Args, std::string& error)>;

// ---------------------------------------------------------------------------------------------
// The table. Each subject file adds its commands; expectations become both `expect.NAME …`
// and `until NAME … [timeout S]`.

struct CommandDef {
  std::string name;   // "prefs.int"
  std::string usage;  // "prefs.int KEY VALUE"
  size_t minArgs = 0;
  size_t maxArgs = 0;
  ActionCompiler compile;
  // The line changes the game outside the input module: a recording keeps it to run again.
  bool recorded = false;
};
struct ExpectationDef {
  std::string name;   // "pref.int", used as "expect.pref.int"
  std::string usage;  // "pref.int KEY VALUE"
  size_t minArgs = 0;
  size_t maxArgs = 0;
  ExpectationCompiler compile;
};

struct CommandTable {
  std::vector<CommandDef> commands;
  std::vector<ExpectationDef> expectations;
  const CommandDef* FindCommand(std::string_view name) const;
  const ExpectationDef* FindExpectation(std::string_view name) const;
};

// The whole table, built once.
const CommandTable& Commands();

// Subject files.
void AddPrefsCommands(CommandTable& table);
void AddSceneCommands(CommandTable& table);
void AddExpectCommands(CommandTable& table);
void AddPrintCommands(CommandTable& table);
void AddAudioCommands(CommandTable& table);
void AddInputCommands(CommandTable& table);
void AddUiCommands(CommandTable& table);
void AddWindowCommands(CommandTable& table);

// Reads a script file whole into `text`; returns why it cannot ("it is a directory"), or "".
std::string ReadScriptFile(const std::string& path, std::string& text);

// ---------------------------------------------------------------------------------------------
// Words

std::optional<int> ParseInt(const ScriptWord& word, std::string& error);
std::optional<float> ParseFloat(const ScriptWord& word, std::string& error);
std::optional<bool> ParseBool(const ScriptWord& word, std::string& error);
// The optional tolerance word at `args[at]`: `fallback` when absent; 0 or more.
std::optional<float> ParseTolerance(Args args, size_t at, float fallback, std::string& error);
// Seconds of game time (ParseSeconds) as frames of 1/60 s, rounded.
std::optional<int64_t> ParseSecondsAsFrames(const ScriptWord& word, std::string& error);
// How a number prints in messages: integers without a fraction, others shortest.
std::string FormatNumber(double v);
std::string Quote(std::string_view text);
// A line as a script would spell it: its words, quoted ones quoted again.
std::string LineText(const ScriptLine& line);

// Comparison operators of expect.static.
enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
std::optional<Op> ParseOp(const ScriptWord& word, std::string& error);
const char* OpText(Op op);
// Floats compare equal within 1e-4 of each other (relative above 1).
bool Compare(double got, Op op, double want);

// ---------------------------------------------------------------------------------------------
// Types, instances and fields

// A component type by name, or the built-in "Time"; nullptr with an error for an unknown one.
const TypeInfo* FindType(std::string_view name, std::string& error);
// The scene's instance of a type: the first active one, else the first inactive one.
Component* InstanceOf(const TypeInfo& type);

// "Type.Method" split up; the type must exist (the method is checked by the caller).
struct CallName {
  const TypeInfo* type = nullptr;
  std::string method;
};
std::optional<CallName> ParseCallName(const ScriptWord& word, std::string& error);

// "Type.field" or "Type.field[i]" split up.
struct FieldName {
  std::string type;
  std::string field;
  std::optional<size_t> index;
  std::string Text() const;
};
std::optional<FieldName> ParseFieldName(std::string_view text, std::string& error);

// A field read by name, without changing it.
struct FieldValue {
  using Scalar = std::variant<int, float, bool, std::string>;
  enum class Kind { Missing, Scalar, ScalarList, Ref, RefList, Other };
  Kind kind = Kind::Missing;
  Scalar scalar;
  std::vector<Scalar> list;
  Object* ref = nullptr;
  std::vector<Object*> refs;
  std::string typeName;  // what the field holds, for messages ("Vec3", "wired calls", ...)
};
FieldValue ReadField(const std::function<void(Fields&)>& describe, std::string_view name);

// Reads `Type.field`: class-wide values first (TypeInfo::statics, Time's built-ins), then the
// field of the scene's instance. An index picks a list element. Error text when it cannot.
struct FieldRead {
  FieldValue value;
  std::string error;
};
FieldRead ReadTypeField(const TypeInfo& type, const FieldName& name);

// ---------------------------------------------------------------------------------------------
// PATHs: "@object/path" in the loaded scene, or "Type.field[i]", the object a reference field
// of the scene's instance of Type points at.

struct ParsedPath {
  std::string text;
  std::string objectPath;  // without '@'; empty for a field path
  const TypeInfo* type = nullptr;
  FieldName field;
};
std::optional<ParsedPath> ParsePath(const ScriptWord& word, std::string& error);

// What a PATH names now: an object, and the component when the reference named one.
struct PathTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
  std::string error;  // "@Canvas/Foo does not resolve: ..."
};
PathTarget ResolvePath(const ParsedPath& path);

// The component of type T a PATH names: the one the reference names, else the object's first.
template <class T>
T* ComponentAt(const PathTarget& target) {
  if (auto* named = dynamic_cast<T*>(target.component)) return named;
  return target.object ? target.object->GetComponent<T>() : nullptr;
}

// Resolves a PATH to a T, or says why not.
template <class T>
T* Need(const ParsedPath& path, const char* what, std::string& error) {
  const PathTarget target = ResolvePath(path);
  if (!target.object) {
    error = target.error;
    return nullptr;
  }
  T* found = ComponentAt<T>(target);
  if (!found) error = path.text + " (" + Quote(target.object->Path()) + ") has no " + what;
  return found;
}

}  // namespace gw::harness
