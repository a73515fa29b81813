// Harness commands that feed player input between frames: holding an axis, pressing or
// releasing a key, tapping the screen, and steering the driven vehicle to a place.
#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/harness_internal.h"
#include "engine/vehicle/vehicle.h"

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

// ---------------------------------------------------------------------------------------------
// Closed-loop driving: the driven vehicle is steered with the same axes a player holds
// (Vertical, Horizontal, and Jump to brake at the end), looking where it is every frame.

constexpr float kDefaultWithin = 2.5f;  // metres
constexpr double kDefaultDriveSeconds = 60;
constexpr double kDefaultStopSeconds = 10;
constexpr float kStoppedKmh = 0.5f;
constexpr float kFullLockDegrees = 25;  // heading error that asks for full steering
constexpr float kComfortDecel = 1.5f;   // m/s^2 the approach plans to brake with
constexpr float kTurnKmh = 10;          // speed limit while the heading is far off
constexpr float kTightTurnDegrees = 60;
constexpr float kBackOutDegrees = 100;  // a place this far behind and near is backed towards
constexpr float kBackOutDone = 50;
constexpr float kBackOutRange = 12;  // metres
constexpr int kStuckFrames = 90;     // throttle without moving this long means stuck
constexpr int kUnstickFrames = 120;

const char* const kDriveAxes[] = {"Vertical", "Horizontal", "Jump"};

void ReleaseDriveAxes() {
  for (const char* axis : kDriveAxes) Input::HoldAxis(axis, 0);
}

// The vehicle a player drives now: the only enabled controller on an active object, else the
// one the active follow camera looks at.
VehicleController* DrivenVehicle(std::string& error) {
  const std::vector<VehicleController*> driving = FindObjectsOfType<VehicleController>();
  if (driving.size() == 1) return driving.front();
  if (driving.empty()) {
    error = "no vehicle is driven (no enabled VehicleController on an active object)";
    return nullptr;
  }
  for (VehicleCamera* camera : FindObjectsOfType<VehicleCamera>())
    if (std::find(driving.begin(), driving.end(), camera->target.get()) != driving.end()) return camera->target.get();
  error = std::to_string(driving.size()) + " vehicles are enabled and no active VehicleCamera follows one of them";
  return nullptr;
}

std::string DistanceText(float metres) { return FormatNumber(std::round(metres * 10) / 10) + " m"; }

struct DriveGoal {
  ParsedPath target;
  float within = kDefaultWithin;
  int64_t timeoutFrames = 0;
  std::string timeoutText;
  bool reverse = false;  // back onto the place, rear first
};

// One frame of steering towards a place, with the state it keeps between frames.
class Steering {
 public:
  explicit Steering(bool reverse) : reverse_(reverse) {}

  // Holds the axes for this frame; `local` is the place in the vehicle's own frame.
  void Frame(const VehicleController& vehicle, Vec3 local, float within) {
    const float distance = std::hypot(local.x, local.z);
    // The end that leads: the front, or the rear when reversing onto the place.
    const float lead = reverse_ ? -1.0f : 1.0f;
    // Heading error of the leading end, positive with the place to the left.
    const float error = glm::degrees(std::atan2(local.x, lead * local.z));
    const bool near = distance < kBackOutRange;
    if (!backingOut_ && near && std::fabs(error) > kBackOutDegrees) backingOut_ = true;
    if (backingOut_ && (std::fabs(error) < kBackOutDone || !near)) backingOut_ = false;
    float steer = std::clamp(-error / kFullLockDegrees, -1.0f, 1.0f);
    float direction = lead;
    if (backingOut_) {
      // The place is behind the leading end and inside the turning circle: go the other way
      // with the wheels turned over, which swings the leading end round towards it.
      direction = -lead;
      steer = error > 0 ? 1.0f : -1.0f;
    }
    const float speed = vehicle.speed();
    float wanted = std::min(vehicle.topSpeed * 0.9f,
                            3.6f * std::sqrt(2 * kComfortDecel * std::max(distance - within * 0.5f, 0.0f)));
    if (backingOut_ || std::fabs(error) > kTightTurnDegrees) wanted = std::min(wanted, kTurnKmh);
    float throttle = 0;
    if (speed < wanted) throttle = std::clamp((wanted - speed) / 5, 0.3f, 1.0f);
    if (speed > wanted + 3 && speed > 2) throttle = -0.6f;  // against the roll: the brakes
    // Throttle that moves nothing for a while means a wall or a kerb: back off and try again.
    stuck_ = (throttle > 0 && speed < 1) ? stuck_ + 1 : 0;
    if (stuck_ > kStuckFrames) unstick_ = kUnstickFrames;
    if (unstick_ > 0) {
      --unstick_;
      stuck_ = 0;
      direction = -direction;
      steer = -steer;
      throttle = 0.6f;
    }
    Input::HoldAxis("Vertical", direction * throttle);
    Input::HoldAxis("Horizontal", steer);
    Input::HoldAxis("Jump", 0);
  }

 private:
  bool reverse_;
  bool backingOut_ = false;
  int stuck_ = 0;
  int unstick_ = 0;
};

// Brakes the driven vehicle until it stands; false when it still rolls after `frames`.
bool BrakeToStand(Run& run, const Ref<VehicleController>& vehicle, int64_t frames, bool& stopped) {
  Input::HoldAxis("Vertical", 0);
  Input::HoldAxis("Horizontal", 0);
  Input::HoldAxis("Jump", 1);
  for (int64_t f = 0; vehicle && vehicle->speed() > kStoppedKmh; ++f) {
    if (f == frames) return false;
    if (!run.Step()) {
      stopped = true;
      return false;
    }
  }
  return true;
}

StepResult RunDriveTo(Run& run, const DriveGoal& goal) {
  std::string error;
  VehicleController* found = DrivenVehicle(error);
  if (!found) return StepResult::Error("drive.to: " + error);
  const Ref<VehicleController> vehicle(found);
  const std::string name = Quote(found->gameObject().Path());
  Steering steering(goal.reverse);
  float distance = 0;
  for (int64_t frame = 0;; ++frame) {
    const PathTarget target = ResolvePath(goal.target);
    if (!target.object) {
      ReleaseDriveAxes();
      return StepResult::Error("drive.to: " + target.error);
    }
    if (!vehicle) {
      ReleaseDriveAxes();
      return StepResult::Error("drive.to: the vehicle " + name + " went away");
    }
    const Transform& at = vehicle->gameObject().transform();
    Vec3 local = at.InverseTransformDirection(target.object->transform().position() - at.position());
    local.y = 0;
    distance = glm::length(local);
    if (distance <= goal.within) {
      bool stopped = false;
      const bool stands = BrakeToStand(run, vehicle, goal.timeoutFrames, stopped);
      ReleaseDriveAxes();
      if (stopped) return StepResult{StepResult::Kind::Stopped, "the run stopped while driving"};
      if (stands) {
        const Transform& now = vehicle->gameObject().transform();
        Vec3 off = target.object->transform().position() - now.position();
        off.y = 0;
        // Rolled out of reach while braking: steer back in.
        if (glm::length(off) <= goal.within) return StepResult::Ok();
      }
    } else {
      steering.Frame(*vehicle, local, goal.within);
    }
    if (frame >= goal.timeoutFrames) break;
    if (!run.Step()) {
      ReleaseDriveAxes();
      return StepResult{StepResult::Kind::Stopped, "the run stopped while driving"};
    }
  }
  ReleaseDriveAxes();
  return StepResult{StepResult::Kind::Failed, "expected " + name + " within " + FormatNumber(goal.within) + " m of " +
                                                  goal.target.text + " within " + goal.timeoutText + " s, got " +
                                                  DistanceText(distance) + " away at " +
                                                  FormatNumber(std::round(vehicle->speed() * 10) / 10) + " km/h"};
}

// `drive.to PATH [within M] [timeout S] [reverse]`, the options in any order.
std::optional<Action> CompileDriveTo(Args args, std::string& error) {
  auto path = ParsePath(args[0], error);
  if (!path) return std::nullopt;
  DriveGoal goal{*path};
  ScriptWord timeout{FormatNumber(kDefaultDriveSeconds)};
  for (size_t i = 1; i < args.size(); ++i) {
    const ScriptWord& word = args[i];
    const bool valued = !word.quoted && (word.text == "within" || word.text == "timeout");
    if (!word.quoted && word.text == "reverse") {
      goal.reverse = true;
    } else if (valued && i + 1 < args.size()) {
      const ScriptWord& value = args[++i];
      if (word.text == "timeout") {
        timeout = value;
      } else {
        auto within = ParseTolerance(args, i, kDefaultWithin, error);
        if (!within) {
          error = "drive.to within: " + error;
          return std::nullopt;
        }
        goal.within = *within;
      }
    } else {
      error = "drive.to: " + (valued ? word.text + " needs a number after it" : "unknown option " + Quote(word.text)) +
              " (drive.to PATH [within M] [timeout S] [reverse])";
      return std::nullopt;
    }
  }
  auto frames = ParseSecondsAsFrames(timeout, error);
  if (!frames) {
    error = "drive.to timeout: " + error;
    return std::nullopt;
  }
  goal.timeoutFrames = *frames;
  goal.timeoutText = timeout.text;
  return [goal](Run& run) { return RunDriveTo(run, goal); };
}

// `drive.stop [timeout S]`: lets go of the pedals and brakes until the driven vehicle stands.
std::optional<Action> CompileDriveStop(Args args, std::string& error) {
  ScriptWord timeout{FormatNumber(kDefaultStopSeconds)};
  if (!args.empty()) {
    if (args.size() != 2 || args[0].quoted || args[0].text != "timeout") {
      error = "drive.stop: expected drive.stop [timeout S]";
      return std::nullopt;
    }
    timeout = args[1];
  }
  auto frames = ParseSecondsAsFrames(timeout, error);
  if (!frames) {
    error = "drive.stop timeout: " + error;
    return std::nullopt;
  }
  return [frames = *frames, seconds = timeout.text](Run& run) {
    std::string error;
    VehicleController* found = DrivenVehicle(error);
    if (!found) return StepResult::Error("drive.stop: " + error);
    const Ref<VehicleController> vehicle(found);
    bool stopped = false;
    const bool stands = BrakeToStand(run, vehicle, frames, stopped);
    ReleaseDriveAxes();
    if (stopped) return StepResult{StepResult::Kind::Stopped, "the run stopped while braking"};
    if (stands) return StepResult::Ok();
    return StepResult{StepResult::Kind::Failed, "expected " + Quote(found->gameObject().Path()) + " to stand within " +
                                                    seconds + " s, got " +
                                                    FormatNumber(std::round(vehicle->speed() * 10) / 10) + " km/h"};
  };
}

}  // namespace

void AddInputCommands(CommandTable& table) {
  table.commands.push_back({"axis", "axis NAME VALUE", 2, 2, CompileAxis});
  table.commands.push_back({"key", "key NAME down|up", 2, 2, CompileKey});
  table.commands.push_back({"tap", "tap X Y", 2, 2, CompileTap});
  table.commands.push_back({"drive.to", "drive.to PATH [within M] [timeout S] [reverse]", 1, 6, CompileDriveTo});
  table.commands.push_back({"drive.stop", "drive.stop [timeout S]", 0, 2, CompileDriveStop});
}

}  // namespace gw::harness
