// Harness commands on the preference store: setting and clearing values, expecting them, and
// printing every stored key.
#include <cmath>

#include "engine/platform/harness_internal.h"
#include "engine/prefs/prefs.h"

namespace gw::harness {
namespace {

// The tolerance is an absolute difference, not a relative one. Neighbouring floats from 1024 up
// lie more than 1e-4 apart, so for such values the default accepts only the exact number, and a
// script needs its own tolerance word.
constexpr float kDefaultPrefTolerance = 1e-4f;

// Searches the list of stored entries for an exact key and returns a copy, which stays usable
// after that list is gone. A missing key gives nullopt, which keeps it distinct from a stored 0.
std::optional<PlayerPrefs::Entry> FindPref(const std::string& key) {
  for (auto& e : PlayerPrefs::All())
    if (e.key == key) return e;
  return std::nullopt;
}

// Names the stored kind along with the number, so a failure caused only by the kind can be read
// from the message: "int 1" where a float was expected.
std::string Describe(const std::optional<PlayerPrefs::Entry>& e) {
  if (!e) return "no value";
  return e->isFloat ? "float " + FormatNumber(e->floatValue) : "int " + std::to_string(e->intValue);
}

// The number is parsed while the line is compiled, so a bad one is reported before anything runs.
// The action copies the key because Args is only a view of the words.
std::optional<Action> CompileSetInt(Args args, std::string& error) {
  auto value = ParseInt(args[1], error);
  if (!value) return std::nullopt;
  return [key = args[0].text, v = *value](Run&) {
    PlayerPrefs::SetInt(key, v);
    return StepResult::Ok();
  };
}

std::optional<Action> CompileSetFloat(Args args, std::string& error) {
  auto value = ParseFloat(args[1], error);
  if (!value) return std::nullopt;
  return [key = args[0].text, v = *value](Run&) {
    PlayerPrefs::SetFloat(key, v);
    return StepResult::Ok();
  };
}

std::optional<Action> CompileClear(Args, std::string&) {
  return [](Run&) {
    PlayerPrefs::DeleteAll();
    return StepResult::Ok();
  };
}

std::optional<Action> CompilePrintPrefs(Args, std::string&) {
  return [](Run&) {
    const auto all = PlayerPrefs::All();
    LogLine("prefs: " + std::to_string(all.size()) + (all.size() == 1 ? " key" : " keys"));
    for (const auto& e : all) LogLine("  " + Quote(e.key) + " " + Describe(e));
    return StepResult::Ok();
  };
}

std::optional<Expectation> CompileExpectInt(Args args, std::string& error) {
  auto want = ParseInt(args[1], error);
  if (!want) return std::nullopt;
  return [key = args[0].text, want = *want] {
    const auto e = FindPref(key);
    // A float under this key fails even when its number equals the wanted one, as does a missing
    // key.
    return Check{e && !e->isFloat && e->intValue == want,
                 "pref.int " + Quote(key) + " == " + std::to_string(want),
                 Describe(e),
                 {}};
  };
}

std::optional<Expectation> CompileExpectFloat(Args args, std::string& error) {
  auto want = ParseFloat(args[1], error);
  if (!want) return std::nullopt;
  // The third word is optional in the table, so ParseTolerance gets its index and supplies the
  // default when it is absent.
  auto tolerance = ParseTolerance(args, 2, kDefaultPrefTolerance, error);
  if (!tolerance) return std::nullopt;
  return [key = args[0].text, want = *want, tolerance = *tolerance] {
    const auto e = FindPref(key);
    return Check{e && e->isFloat && std::fabs(e->floatValue - want) <= tolerance,
                 "pref.float " + Quote(key) + " == " + FormatNumber(want) + " (within " + FormatNumber(tolerance) + ")",
                 Describe(e),
                 {}};
  };
}

}  // namespace

// The flag at the end marks the lines that change the store, so that a recording keeps them;
// printing leaves it false.
void AddPrefsCommands(CommandTable& table) {
  table.commands.push_back({"prefs.int", "prefs.int KEY VALUE", 2, 2, CompileSetInt, true});
  table.commands.push_back({"prefs.float", "prefs.float KEY VALUE", 2, 2, CompileSetFloat, true});
  table.commands.push_back({"prefs.clear", "prefs.clear", 0, 0, CompileClear, true});
  table.commands.push_back({"print.prefs", "print.prefs", 0, 0, CompilePrintPrefs});
  table.expectations.push_back({"pref.int", "pref.int KEY VALUE", 2, 2, CompileExpectInt});
  table.expectations.push_back({"pref.float", "pref.float KEY VALUE [TOLERANCE]", 2, 3, CompileExpectFloat});
}

}  // namespace gw::harness
