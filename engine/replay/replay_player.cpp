// The player: a read replay checked against the content, and each frame's recorded items fed
// back in place of the devices, the harness and the driver.
#include "engine/replay/replay.h"

namespace gw {
namespace {

// Runs a recorded line or the focus handler with its own feeds let through, as when it was
// recorded (the recording kept the line, not what it fed).
template <class F>
auto RunOwnFeeds(F&& f) {
  struct Restore {
    bool replaying = Input::replaying();
    ~Restore() { Input::SetReplaying(replaying); }
  } restore;
  Input::SetReplaying(false);
  return f();
}

}  // namespace

bool ReplayPlayer::Open(const std::filesystem::path& path, uint64_t contentHash, std::string& error) {
  std::optional<Replay> read = ReadReplay(path, error);
  if (!read) return false;
  if (read->header.contentHash != contentHash) {
    error = path.string() + ": header: recorded on other content (content hash " + HashText(read->header.contentHash) +
            ", this game's is " + HashText(contentHash) + ")";
    return false;
  }
  replay_ = std::move(*read);
  file_ = path.string();
  next_ = 0;
  return true;
}

int64_t ReplayPlayer::frameCount() const {
  if (replay_.frameCount) return *replay_.frameCount;
  return replay_.frames.empty() ? 0 : replay_.frames.back().frame + 1;
}

bool ReplayPlayer::Feed(int64_t frame, Vec2 screen, const CommandRunner& run, const FocusLost& focusLost,
                        std::string& error) {
  const double scale = CanvasScale(screen);
  for (; next_ < replay_.frames.size() && replay_.frames[next_].frame <= frame; ++next_) {
    for (const ReplayItem& item : replay_.frames[next_].items) {
      switch (item.kind) {
        case ReplayItem::Kind::Input: {
          FedInput input = item.input;
          if (HasPointer(input)) input.position = ToScreenPixels(input.position, scale);
          Input::Replay(input);
          break;
        }
        case ReplayItem::Kind::Hold:
          Input::HoldAxis(item.text, item.value.x);
          break;
        case ReplayItem::Kind::Gamepad:
          Input::SetGamepadAxis(GamepadAxis(item.index), item.value.x);
          break;
        case ReplayItem::Kind::Acceleration:
          Input::SetAcceleration(item.value);
          break;
        case ReplayItem::Kind::Command:
          if (const std::string why = RunOwnFeeds([&] { return run(item.text); }); !why.empty()) {
            error = file_ + ": frame " + std::to_string(replay_.frames[next_].frame) + ": the recorded line " +
                    item.text + " failed: " + why;
            ++next_;
            return false;
          }
          break;
        case ReplayItem::Kind::FocusLost:
          if (focusLost) RunOwnFeeds([&] { focusLost(); });
          break;
      }
    }
  }
  return true;
}

}  // namespace gw
