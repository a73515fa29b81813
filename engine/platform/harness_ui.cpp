// Harness commands on the user interface: pressing wired buttons, clicking, dragging and
// releasing sliders through the pointer routing, and expecting texts, active flags and fills.
#include <cmath>

#include "engine/platform/harness_internal.h"
#include "engine/ui/ui.h"

namespace gw::harness {
namespace {

// Used when `fill` has no tolerance word.
constexpr float kDefaultFillTolerance = 1e-4f;

// The parsed name is dropped, as parsing serves only to reject a malformed name or an unknown type
// early. The method is not checked here, so a misspelt one shows up at run time as no button being
// wired to it.
std::optional<Action> CompilePress(Args args, std::string& error) {
  if (!ParseCallName(args[0], error)) return std::nullopt;
  return [call = args[0].text](Run&) {
    Button* button = Ui::FindButtonWiredTo(call);
    if (!button) return StepResult::Error("press: no active button is wired to " + call);
    // Finding the button is not enough: the click can still be refused, and the message then gives
    // the object's path, which the script line itself does not contain.
    if (!Ui::Click(*button))
      return StepResult::Error("press: the button " + Quote(button->gameObject().Path()) + " wired to " + call +
                               " did not click (not interactable, or covered)");
    return StepResult::Ok();
  };
}

// The PATH is only parsed here and is resolved on each run, so a script can name objects that do
// not exist until a later scene or frame.
std::optional<Action> CompileClick(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  if (!path) return std::nullopt;
  return [path = *path](Run&) {
    // This string belongs to the run. The compiler's `error` is a reference parameter that may be
    // gone by then, so the closure does not capture it.
    std::string error;
    Button* button = Need<Button>(path, "Button", error);
    if (!button) return StepResult::Error("click: " + error);
    if (!Ui::Click(*button))
      return StepResult::Error("click: " + path.text + " did not click (inactive, not interactable, or covered)");
    return StepResult::Ok();
  };
}

std::optional<Action> CompileSlider(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  // The value is parsed only after a valid PATH, so the message names the first bad word.
  auto value = path ? ParseFloat(args[1], error) : std::nullopt;
  if (!value) return std::nullopt;
  return [path = *path, value = *value](Run&) {
    std::string error;
    Slider* slider = Need<Slider>(path, "Slider", error);
    if (!slider) return StepResult::Error("slider: " + error);
    if (!Ui::SetSliderValue(*slider, value))
      return StepResult::Error("slider: " + path.text + " cannot be dragged (inactive, not interactable, or covered)");
    return StepResult::Ok();
  };
}

// Works only on a slider that a finger is already on; otherwise the line ends in an error instead
// of passing without effect.
std::optional<Action> CompileRelease(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  if (!path) return std::nullopt;
  return [path = *path](Run&) {
    std::string error;
    Slider* slider = Need<Slider>(path, "Slider", error);
    if (!slider) return StepResult::Error("release: " + error);
    if (!Ui::ReleaseSlider(*slider)) return StepResult::Error("release: no finger is on " + path.text);
    return StepResult::Ok();
  };
}

std::optional<Expectation> CompileExpectText(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  if (!path) return std::nullopt;
  return [path = *path, want = args[1].text] {
    Check check{false, "text of " + path.text + " " + Quote(want), {}, {}};
    const PathTarget target = ResolvePath(path);
    if (!target.object) {
      check.error = target.error;
      return check;
    }
    // When the PATH names a Text component, that one is read directly, which matters if the
    // reference and the object's general lookup would differ. Otherwise Ui::TextOf looks for a
    // text from the object.
    const Text* named = dynamic_cast<Text*>(target.component);
    const std::optional<std::string> text = named ? named->text : Ui::TextOf(*target.object);
    // Having no text at all is an error, while an empty text is an ordinary value that can match
    // an expected "".
    if (!text) {
      check.error = path.text + " (" + Quote(target.object->Path()) + ") has no Text";
      return check;
    }
    // The match is exact, including case and spaces.
    check.holds = *text == want;
    check.got = Quote(*text);
    return check;
  };
}

std::optional<Expectation> CompileExpectActive(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  auto want = path ? ParseBool(args[1], error) : std::nullopt;
  if (!want) return std::nullopt;
  return [path = *path, want = *want] {
    Check check{false, path.text + " active " + (want ? "true" : "false"), {}, {}};
    const PathTarget target = ResolvePath(path);
    if (!target.object) {
      check.error = target.error;
      return check;
    }
    // Parents count: an object that is switched on under an inactive parent is treated as
    // inactive. Expecting false then holds, and expecting true fails with a message that points to
    // the parent.
    const bool active = target.object->activeInHierarchy();
    check.holds = active == want;
    check.got = active                        ? "true"
                : target.object->activeSelf() ? "false (active itself, under an inactive parent)"
                                              : "false";
    return check;
  };
}

std::optional<Expectation> CompileExpectFill(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  auto want = path ? ParseFloat(args[1], error) : std::nullopt;
  if (!want) return std::nullopt;
  // Parsed last, once PATH and value are known to be good.
  auto tolerance = ParseTolerance(args, 2, kDefaultFillTolerance, error);
  if (!tolerance) return std::nullopt;
  return [path = *path, want = *want, tolerance = *tolerance] {
    Check check{
        false, "fill of " + path.text + " " + FormatNumber(want) + " (within " + FormatNumber(tolerance) + ")", {}, {}};
    // Need writes its reason straight into the check, so returning it as it stands reports an
    // unresolved PATH or a missing Image as an error, not as a wrong fill.
    Image* image = Need<Image>(path, "Image", check.error);
    if (!image) return check;
    const float fill = image->fillAmount;
    // The bound is inclusive and works in both directions: with 0.5 wanted within 0.01, a fill of
    // 0.505 passes and 0.52 does not.
    check.holds = std::fabs(fill - want) <= tolerance;
    check.got = FormatNumber(fill);
    return check;
  };
}

}  // namespace

// The four commands act on the game, so a recording keeps them; expectations only read and have no
// such flag. `fill` alone accepts an optional third word, which is why its upper limit differs
// from its lower one.
void AddUiCommands(CommandTable& table) {
  table.commands.push_back({"press", "press Type.Method", 1, 1, CompilePress, true});
  table.commands.push_back({"click", "click PATH", 1, 1, CompileClick, true});
  table.commands.push_back({"slider", "slider PATH VALUE", 2, 2, CompileSlider, true});
  table.commands.push_back({"release", "release PATH", 1, 1, CompileRelease, true});
  table.expectations.push_back({"text", "text PATH \"TEXT\"", 2, 2, CompileExpectText});
  table.expectations.push_back({"active", "active PATH true|false", 2, 2, CompileExpectActive});
  table.expectations.push_back({"fill", "fill PATH VALUE [TOLERANCE]", 2, 3, CompileExpectFill});
}

}  // namespace gw::harness
