// Recording what a run was fed to a file and playing it back frame for frame, and the hash of
// the world state that shows two runs ended alike. This header is the module's manual.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace gw {

// =============================================================================================
// How a replay works.
//
// A run is fixed-step (1/60 s a frame) and everything it does follows from its start (content,
// scene, preferences, ad settings, seeds) and what it is fed between frames. A recording keeps
// both; a replay rebuilds the start in a temporary data directory and feeds the same things
// before the same frames, so it plays the same frames and ends in the same world state.
//
// What a frame's record holds, in the order it came before that frame:
//   Input          a queued feed of the input module (keys, mouse, touches, LetGo), pointer
//                  positions in canvas units (see below);
//   Hold, Gamepad, Acceleration   what HoldAxis, the sticks and triggers, and the tilt sensor
//                  were set to since the frame before (only their state at the latch counts);
//   Command        a harness line that changes the game without the input module (press,
//                  click, slider, call, prefs.*, load), run again by the replay;
//   FocusLost      the window lost the focus (the game pauses itself).
//
// Canvas units: a pointer position is stored divided by the scale of a 1920x1080 reference
// canvas on the recording's screen, and multiplied by the scale on the replay's, so a replay in a
// window of the same shape and another size still hits the same buttons. The recorder feeds the
// game the position it stored, rounded the same way, so the recording reads what its replay will.
//
// The file. Little-endian binary:
//   "GWREPLAY", u32 format version, u32 header length, header, u32 checksum of the header;
//   then records: 'F', varint frame, varint length, items, u32 checksum (frame and items), with
//   frames strictly increasing; last 'E', varint frame count, u32 checksum.
// Checksums are the low 32 bits of FNV-1a 64. A file without its end mark (the game crashed)
// replays up to its last whole record; a record cut short is damage.
//
// Bad files are refused with "FILE: PLACE: REASON" (PLACE "header", "byte N", "frame N at byte
// M"): not a replay file, another format version, a damaged header or record, frames going
// backwards, another content hash. Nothing runs then.

// ---------------------------------------------------------------------------------------------
// Types

constexpr uint32_t kReplayFormatVersion = 1;
// The game's version as the header keeps it.
std::string_view GameVersion();

struct ReplayItem {
  enum class Kind : uint8_t { Input, Hold, Gamepad, Acceleration, Command, FocusLost };
  Kind kind = Kind::Input;
  FedInput input;    // Input; positions in canvas units
  std::string text;  // Hold: the axis name; Command: the script line
  int index = 0;     // Gamepad: the GamepadAxis
  Vec3 value{0};     // Hold, Gamepad: x; Acceleration: the vector in g
};

struct ReplayFrame {
  int64_t frame = 0;  // the number of frames run before these items were fed
  std::vector<ReplayItem> items;
};

struct ReplaySeed {
  std::string name;
  uint64_t value = 0;
};

// How the run started.
struct ReplayHeader {
  std::string gameVersion{GameVersion()};
  uint64_t contentHash = 0;
  std::string scene;  // the first scene
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string ads;                        // the ad settings, as --ads pairs
  bool windowed = false;                  // a person at a window: the ad viewer waits for them
  std::vector<PlayerPrefs::Entry> prefs;  // the store at the start, by key
  // A run made by a seeded driver (the soak) names it here with its options ("soak 180"); its
  // replay runs the driver again on the same seeds.
  std::string driver;
  std::vector<ReplaySeed> seeds;
};

// A whole file read back.
struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  std::optional<int64_t> frameCount;  // from the end mark; none when the run did not finish
};

// ---------------------------------------------------------------------------------------------
// The file format

// Encodes the start of a file (magic, version, header) and one record.
std::string EncodeReplayHeader(const ReplayHeader& header);
std::string EncodeReplayFrame(const ReplayFrame& frame);
std::string EncodeReplayEnd(int64_t frameCount);
// Decodes a whole file; nullopt with "FILE: PLACE: REASON" in `error` for a bad one. `file`
// names it in messages.
std::optional<Replay> DecodeReplay(std::string_view bytes, const std::string& file, std::string& error);
// Reads and decodes `path`; the content hash is checked by the caller (ReplayPlayer::Open).
std::optional<Replay> ReadReplay(const std::filesystem::path& path, std::string& error);

// ---------------------------------------------------------------------------------------------
// Hashes

// FNV-1a 64 over bytes, for the world state, content and checksums.
class Fnv1a {
 public:
  void Add(std::string_view bytes);
  void Add(uint64_t v);  // its 8 little-endian bytes
  void Add(float v);     // its bit pattern
  void Add(Vec3 v);
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Every file under the content root: paths (relative, sorted) and bytes.
uint64_t ContentHash(const std::filesystem::path& root);

// The world state: every object of the loaded scenes (persistent ones included) in scene order
// with its name, active flag and local transform; every rigid body's pose, velocity and angular
// velocity; and the preference store's keys and values in key order.
uint64_t WorldHash();
// "0x" and 16 hex digits.
std::string HashText(uint64_t hash);

// ---------------------------------------------------------------------------------------------
// Canvas units

// The scale of the 1920x1080 reference canvas (matching width and height by half) on a screen.
double CanvasScale(Vec2 screen);
// Screen pixels to canvas units and back, rounded to floats.
Vec2 ToCanvasUnits(Vec2 screen, double scale);
Vec2 ToScreenPixels(Vec2 canvas, double scale);
// Whether a fed input carries a pointer position.
bool HasPointer(const FedInput& input);
// Rounds a fed pointer position to what a recording keeps, back on the screen it was fed on:
// what a recorded run reads, and a replayed driver's run too, so both read what a replay will.
void RoundAsRecorded(FedInput& input);

// ---------------------------------------------------------------------------------------------
// Recording

// Records a run to a file. While one is active it observes the input module's feeds; the app
// loop calls BeforeFrame before each frame and Finish at the end; the harness notes the lines it
// runs with NoteCommand. The buffer goes to the file at every scene change, every second of
// frames and at the end, so a crash loses at most the last second.
class ReplayRecorder {
 public:
  // Opens `path` and writes the header; false with the reason in `error` when it cannot.
  bool Start(const std::filesystem::path& path, const ReplayHeader& header, std::string& error);
  ~ReplayRecorder();

  // Before frame `frame` (the count of frames run): closes the items fed since the last frame
  // into that frame's record.
  void BeforeFrame(int64_t frame);
  // After a frame: writes the buffer out when the scene changed or a second has gone by.
  void AfterFrame(int64_t frame);
  // Writes the end mark and closes the file.
  void Finish(int64_t frameCount);

  // A harness line that changes the game outside the input module. Feeds it makes itself are
  // the line's, not recorded, until EndCommand.
  void NoteCommand(std::string line);
  void EndCommand();
  void NoteFocusLost();

  // The recorder of the run, or nullptr.
  static ReplayRecorder* Active();

 private:
  void Observe(FedInput& input);
  void Flush();

  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::vector<ReplayItem> items_;
  HeldInput held_;
  int muted_ = 0;
  int64_t lastFlush_ = 0;
  std::string scene_;
};

// ---------------------------------------------------------------------------------------------
// Playing back

// Plays a read file back: before each frame the app loop asks it to feed that frame's items.
class ReplayPlayer {
 public:
  // What runs a recorded harness line; returns "" or why it failed.
  using CommandRunner = std::function<std::string(const std::string& line)>;
  using FocusLost = std::function<void()>;

  // Reads `path` and checks its content hash against `contentHash`.
  bool Open(const std::filesystem::path& path, uint64_t contentHash, std::string& error);
  const Replay& replay() const { return replay_; }
  // The frames to run: the end mark's count, else one past the last record.
  int64_t frameCount() const;

  // Feeds the items recorded before frame `frame` (frames are asked in order) on a screen of
  // `screen` pixels; false with the reason when a recorded command fails.
  bool Feed(int64_t frame, Vec2 screen, const CommandRunner& run, const FocusLost& focusLost, std::string& error);

 private:
  Replay replay_;
  std::string file_;
  size_t next_ = 0;
};

}  // namespace gw
