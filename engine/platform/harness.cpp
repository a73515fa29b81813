// The automation harness: splitting script lines into words, compiling them against the
// command table, and running them; expectations also make the `expect.` and `until` lines.
#include <algorithm>

#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

// Checks scripts against one command table and runs them frame by frame. ParseScript splits and
// compiles each line to find its errors but keeps only the words; RunScript compiles a line again
// just before running it. Compiling gives an Action, which steps frames through the Run it is
// handed and returns a StepResult that RunScript turns into an outcome. Lines run in order, and
// the first result other than Ok ends the script. The table is built on first use and shared by
// parsing, running and the list of names.
constexpr double kDefaultUntilSeconds = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kStoppedEarly =
    "the run stopped (the game quit or the frame limit was reached) before the script ended";

// Splits one line into words; false with `error` for an unclosed quote or a bad escape.
bool SplitWords(std::string_view line, std::vector<ScriptWord>& words, std::string& error) {
  size_t i = 0;
  // The carriage return counts as a space so files with Windows line ends work; ParseScript has
  // already cut at the newline.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    if (isSpace(line[i])) {
      ++i;
      continue;
    }
    // A comment may also follow a word directly: a#b gives the single word a.
    if (line[i] == '#') break;
    ScriptWord word;
    if (line[i] == '"') {
      // Remembered because a quoted word is never taken as a command name, an expectation name or
      // the timeout keyword.
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word.text += c;
          continue;
        }
        // A backslash as the last character leaves the string open, so it is reported as not
        // closed.
        if (i == line.size()) break;
        switch (const char e = line[i++]) {
          case '"':
            word.text += '"';
            break;
          case '\\':
            word.text += '\\';
            break;
          case 'n':
            word.text += '\n';
            break;
          case 't':
            word.text += '\t';
            break;
          default:
            error = std::string("unknown escape \\") + e + " in a quoted string";
            return false;
        }
      }
      if (!closed) {
        error = "the quoted string is not closed";
        return false;
      }
      // Without this check "a"b would silently become two words.
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        error = "a closing quote must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          error = "a quote inside a word; quote the whole word";
          return false;
        }
        word.text += line[i++];
      }
    }
    // An empty pair of quotes still adds a word, which is how a script passes an empty argument.
    words.push_back(std::move(word));
  }
  return true;
}

// Callers put the name in front. For min 1, max 2 and got 3 it reads "takes 1 to 2 arguments
// (...), got 3".
std::string ArgCountError(const std::string& usage, size_t min, size_t max, size_t got) {
  std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
  return "takes " + want + " argument" + (max == 1 ? "" : "s") + " (" + usage + "), got " + std::to_string(got);
}

// A line's expectation checked once: `expect.NAME ...`.
Action ExpectNow(Expectation expectation) {
  return [expectation = std::move(expectation)](Run&) {
    Check c = expectation();
    // Error means the check could not be made, Failed that it was made and did not hold; RunScript
    // reports the two differently.
    if (!c.error.empty()) return StepResult::Error(c.error);
    if (c.holds) return StepResult::Ok();
    return StepResult{StepResult::Kind::Failed, "expected " + c.expected + ", got " + c.got};
  };
}

// `until NAME ... [timeout S]`: frames until the expectation holds. While it cannot be
// evaluated (its object does not exist yet) it does not hold; the timeout reports why.
Action Until(Expectation expectation, int64_t timeoutFrames, std::string timeoutText) {
  return [expectation = std::move(expectation), timeoutFrames, timeoutText](Run& run) {
    Check c = expectation();
    // The check comes before the first step, so an expectation that already holds uses no frames.
    // With a timeout of 3 frames there are up to four checks and three steps.
    for (int64_t frame = 0; !c.holds || !c.error.empty(); ++frame) {
      if (frame == timeoutFrames) {
        const std::string got = c.error.empty() ? c.got : c.error;
        return StepResult{StepResult::Kind::Failed,
                          "expected " + c.expected + " within " + timeoutText + " s, got " + got};
      }
      // The message matters: RunScript forgives a stop on the last line only when the message is
      // empty, and an unfinished wait must not pass.
      if (!run.Step()) return StepResult{StepResult::Kind::Stopped, "the run stopped while waiting"};
      c = expectation();
    }
    return StepResult::Ok();
  };
}

std::optional<Action> CompileExpectation(const ExpectationDef& def, Args args, std::string& error) {
  if (args.size() < def.minArgs || args.size() > def.maxArgs) {
    error = def.name + " " + ArgCountError(def.usage, def.minArgs, def.maxArgs, args.size());
    return std::nullopt;
  }
  auto expectation = def.compile(args, error);
  if (!expectation) return std::nullopt;
  return ExpectNow(std::move(*expectation));
}

std::optional<Action> CompileUntil(const CommandTable& table, Args args, std::string& error) {
  if (args.empty()) {
    error = "until needs an expectation (until EXPECTATION [timeout S])";
    return std::nullopt;
  }
  // The name is looked up without the "expect." prefix, which belongs only to the one-time form.
  const ExpectationDef* def = table.FindExpectation(args[0].text);
  if (!def || args[0].quoted) {
    error = "until: unknown expectation " + Quote(args[0].text);
    return std::nullopt;
  }
  Args rest = args.subspan(1);
  // The default goes through the same parser as a typed value; the cast makes the text "60"
  // without decimals.
  ScriptWord timeout{std::to_string(int(kDefaultUntilSeconds))};
  // Only an unquoted timeout in the last place but one counts: NAME a timeout 5 leaves the
  // argument a. Quoting the word passes it to the expectation instead.
  if (rest.size() >= 2 && !rest[rest.size() - 2].quoted && rest[rest.size() - 2].text == "timeout") {
    timeout = rest.back();
    rest = rest.first(rest.size() - 2);
  }
  auto frames = ParseSecondsAsFrames(timeout, error);
  if (!frames) {
    error = "until timeout: " + error;
    return std::nullopt;
  }
  // Counted after the timeout pair is taken off, so those two words never count as the
  // expectation's arguments.
  if (rest.size() < def->minArgs || rest.size() > def->maxArgs) {
    error = "until " + def->name + " " + ArgCountError(def->usage, def->minArgs, def->maxArgs, rest.size());
    return std::nullopt;
  }
  auto expectation = def->compile(rest, error);
  if (!expectation) return std::nullopt;
  return Until(std::move(*expectation), *frames, timeout.text);
}

// Needs a line with at least one word; ParseScript leaves out blank lines, and a Script built by
// hand must do the same.
std::optional<Action> CompileLine(const ScriptLine& line, std::string& error) {
  const CommandTable& table = Commands();
  const ScriptWord& name = line.words[0];
  const Args args = Args(line.words).subspan(1);
  if (!name.quoted) {
    if (name.text == "until") return CompileUntil(table, args, error);
    // The 7 is the length of "expect."; a name not found falls through to the command lookup and
    // then to the unknown command error.
    if (name.text.starts_with("expect."))
      if (const ExpectationDef* def = table.FindExpectation(name.text.substr(7)))
        return CompileExpectation(*def, args, error);
    if (const CommandDef* def = table.FindCommand(name.text)) {
      if (args.size() < def->minArgs || args.size() > def->maxArgs) {
        error = def->name + " " + ArgCountError(def->usage, def->minArgs, def->maxArgs, args.size());
        return std::nullopt;
      }
      return def->compile(args, error);
    }
  }
  error = "unknown command " + Quote(name.text);
  return std::nullopt;
}

CommandTable BuildTable() {
  CommandTable table;
  AddPrefsCommands(table);
  AddSceneCommands(table);
  AddExpectCommands(table);
  AddPrintCommands(table);
  AddAudioCommands(table);
  AddInputCommands(table);
  AddUiCommands(table);
  AddWindowCommands(table);
  return table;
}

// Runs a compiled line; a recording notes the lines that change the game outside the input
// module, to run them again on replay.
StepResult RunLine(const ScriptLine& line, const Action& action, Run& run) {
  // Repeats the quoting rule of CompileLine, so the definition found here belongs to the command
  // that was compiled.
  const CommandDef* def = line.words[0].quoted ? nullptr : Commands().FindCommand(line.words[0].text);
  ReplayRecorder* recorder = def && def->recorded ? ReplayRecorder::Active() : nullptr;
  if (!recorder) return action(run);
  // Noted before the action and closed after it, so frames the action steps fall between the two
  // calls. A failed action is closed as well.
  recorder->NoteCommand(LineText(line));
  const StepResult result = action(run);
  recorder->EndCommand();
  return result;
}

std::string Where(const Script& script, const ScriptLine& line) {
  return script.file + ":" + std::to_string(line.number) + ": ";
}

}  // namespace

// Stops at the first refused step. Zero or fewer frames step nothing and return true.
bool Run::Advance(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i)
    if (!step_()) return false;
  return true;
}

// The first match wins, so if two commands shared a name the one added earlier would be used.
const CommandDef* CommandTable::FindCommand(std::string_view name) const {
  for (const auto& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

const ExpectationDef* CommandTable::FindExpectation(std::string_view name) const {
  for (const auto& e : expectations)
    if (e.name == name) return &e;
  return nullptr;
}

// Definitions found in this table can be kept by pointer, as it is const and lasts for the whole
// program.
const CommandTable& Commands() {
  static const CommandTable table = BuildTable();
  return table;
}

}  // namespace gw::harness

namespace gw {
using namespace harness;

// Goes through the whole text and adds one error for each bad line, so an author sees them all at
// once.
Script ParseScript(std::string file, std::string_view text, std::vector<std::string>& errors) {
  Script script{std::move(file), {}};
  // The list may already hold errors from elsewhere, so only growth counts as a failure here.
  const size_t errorsBefore = errors.size();
  // Editors that save "UTF-8 with BOM" put one in front; it is not part of the first word.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  // With <= a text ending in a newline gives one more, empty line, which has no words and is
  // dropped. For "a\n" start takes the values 0 and 2, then 3 ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ScriptLine line{++number, {}};
    std::string error;
    if (!SplitWords(text.substr(start, end - start), line.words, error) ||
        (!line.words.empty() && !CompileLine(line, error)))
      errors.push_back(script.file + ":" + std::to_string(number) + ": " + error);
    else if (!line.words.empty())
      script.lines.push_back(std::move(line));
    start = end + 1;
  }
  // One bad line empties the script, so a partly valid one cannot run by accident.
  if (errors.size() != errorsBefore) script.lines.clear();
  return script;
}

std::optional<Script> LoadScript(const std::string& path, std::vector<std::string>& errors) {
  std::string text;
  if (const std::string why = ReadScriptFile(path, text); !why.empty()) {
    errors.push_back(path + ": cannot read the script file: " + why);
    return std::nullopt;
  }
  const size_t before = errors.size();
  Script script = ParseScript(path, text, errors);
  // Compared with the count before parsing, so an empty but valid file still returns a Script.
  if (errors.size() != before) return std::nullopt;
  return script;
}

ScriptOutcome RunScript(const Script& script, const FrameStepper& step) {
  // One Run serves the whole script, so its lines step the same game one after another.
  Run run(step);
  for (size_t i = 0; i < script.lines.size(); ++i) {
    const ScriptLine& line = script.lines[i];
    std::string error;
    // ParseScript checked every line already; a Script made by hand is checked here.
    const std::optional<Action> action = CompileLine(line, error);
    // A line that does not compile ends with the usage code, but only after the lines before it
    // have run.
    if (!action) return {kExitUsage, false, Where(script, line) + error};
    const StepResult result = RunLine(line, *action, run);
    switch (result.kind) {
      case StepResult::Kind::Ok:
        break;
      case StepResult::Kind::Failed:
        return {kExitFailed, true, Where(script, line) + result.message};
      case StepResult::Kind::Error:
        return {kExitFailed, false, Where(script, line) + result.message};
      case StepResult::Kind::Stopped:
        // A stop during the last line's frames ends the script as planned; earlier, the lines
        // after it would go unchecked.
        if (i + 1 == script.lines.size() && result.message.empty()) return {};
        return {kExitFailed, false, Where(script, line) + (result.message.empty() ? kStoppedEarly : result.message)};
    }
  }
  return {};
}

std::vector<std::string> ScriptCommandNames() {
  // until is handled in CompileLine and is not in the table, so it is added by hand.
  std::vector<std::string> names{"until"};
  for (const auto& c : Commands().commands) names.push_back(c.name);
  for (const auto& e : Commands().expectations) names.push_back("expect." + e.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gw
