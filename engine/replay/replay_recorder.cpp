// The recorder: observes the input module's feeds and the harness's lines, closes them into a
// record before each frame, and writes its buffer at scene changes, every second and the end.
#include <cassert>
#include <cerrno>
#include <cstring>

#include "engine/replay/replay.h"
#include "engine/ui/ui.h"

namespace gw {
namespace {

constexpr int64_t kFlushFrames = 60;  // a crash loses at most this much
ReplayRecorder* active = nullptr;

}  // namespace

bool ReplayRecorder::Start(const std::filesystem::path& path, const ReplayHeader& header, std::string& error) {
  assert(!active && "ReplayRecorder::Start: one recorder at a time");
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path.string() + ": cannot write the replay file (" + std::strerror(errno) + ")";
    return false;
  }
  buffer_ = EncodeReplayHeader(header);
  Flush();
  held_ = Input::heldInput();
  scene_ = SceneManager::GetActiveScene().name;
  active = this;
  Input::SetFeedObserver([this](FedInput& input) { Observe(input); });
  return true;
}

ReplayRecorder::~ReplayRecorder() {
  if (active == this) {
    Input::SetFeedObserver({});
    active = nullptr;
  }
  if (file_) std::fclose(file_);
}

ReplayRecorder* ReplayRecorder::Active() { return active; }

void ReplayRecorder::Observe(FedInput& input) {
  if (muted_ > 0) return;
  ReplayItem item{ReplayItem::Kind::Input, input};
  if (HasPointer(input)) {
    // The run reads the position its replay will compute from what the file keeps.
    const double scale = CanvasScale(Screen::Size());
    item.input.position = ToCanvasUnits(input.position, scale);
    input.position = ToScreenPixels(item.input.position, scale);
  }
  items_.push_back(std::move(item));
}

void ReplayRecorder::NoteCommand(std::string line) {
  if (muted_++ > 0) return;  // a line an included script runs inside another is the outer's
  ReplayItem item{ReplayItem::Kind::Command};
  item.text = std::move(line);
  items_.push_back(std::move(item));
}

void ReplayRecorder::EndCommand() { --muted_; }

void ReplayRecorder::NoteFocusLost() { items_.push_back({ReplayItem::Kind::FocusLost}); }

void ReplayRecorder::BeforeFrame(int64_t frame) {
  // The setters that act at once count by their state at the latch: record what changed.
  const HeldInput now = Input::heldInput();
  if (now != held_) {
    for (const auto& [name, value] : held_.holds)
      if (!now.holds.count(name)) items_.push_back({ReplayItem::Kind::Hold, {}, name, 0, Vec3(0)});
    for (const auto& [name, value] : now.holds) {
      auto before = held_.holds.find(name);
      if (before == held_.holds.end() || before->second != value)
        items_.push_back({ReplayItem::Kind::Hold, {}, name, 0, Vec3(value, 0, 0)});
    }
    for (int a = 0; a < int(GamepadAxis::Count); ++a)
      if (now.gamepad[size_t(a)] != held_.gamepad[size_t(a)])
        items_.push_back({ReplayItem::Kind::Gamepad, {}, {}, a, Vec3(now.gamepad[size_t(a)], 0, 0)});
    if (now.acceleration != held_.acceleration)
      items_.push_back({ReplayItem::Kind::Acceleration, {}, {}, 0, now.acceleration});
    held_ = now;
  }
  if (items_.empty()) return;
  buffer_ += EncodeReplayFrame({frame, std::move(items_)});
  items_.clear();
}

void ReplayRecorder::AfterFrame(int64_t frame) {
  const std::string& scene = SceneManager::GetActiveScene().name;
  if (scene != scene_ || frame - lastFlush_ >= kFlushFrames) {
    scene_ = scene;
    lastFlush_ = frame;
    Flush();
  }
}

void ReplayRecorder::Finish(int64_t frameCount) {
  BeforeFrame(frameCount);
  buffer_ += EncodeReplayEnd(frameCount);
  Flush();
  std::fclose(file_);
  file_ = nullptr;
}

void ReplayRecorder::Flush() {
  if (!file_ || buffer_.empty()) return;
  std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  std::fflush(file_);
  buffer_.clear();
}

}  // namespace gw
