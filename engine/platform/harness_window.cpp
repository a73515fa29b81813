// Harness commands on the window: a screenshot of the frame just drawn (windowed runs only; a
// headless run has no picture and says so).
#include "engine/platform/harness_internal.h"
#include "engine/platform/window/window_internal.h"

namespace gw::harness {
namespace {

std::optional<Action> CompileScreenshot(Args args, std::string&) {
  return [file = args[0].text](Run&) {
    if (!WindowIsOpen())
      return StepResult::Error("screenshot " + Quote(file) + ": needs a window (run without --headless)");
    if (!WriteScreenshot(file))
      return StepResult::Error("screenshot " + Quote(file) + ": the file could not be written");
    return StepResult::Ok();
  };
}

}  // namespace

void AddWindowCommands(CommandTable& table) {
  table.commands.push_back({"screenshot", "screenshot FILE", 1, 1, CompileScreenshot});
}

}  // namespace gw::harness
