// The replay file: a recorded start and frames read back as written, and damaged, foreign or
// out-of-order files refused with the file, the place and the reason.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/replay/replay.h"

namespace gw {
namespace {

// Builds a sample replay from a header, frame records and an end mark, and checks how the format
// reads it back. The sample functions feed the tests: some decode the bytes in memory, while the
// damage table writes them to a file and opens it with ReplayPlayer, which also compares the
// content hash. Records must follow the header in rising frame order, with the end mark last. A
// separate test checks the conversion between screen pixels and canvas units.
ReplayHeader SampleHeader() {
  ReplayHeader h;
  h.contentHash = 0x0123456789abcdefull;
  h.scene = "GamePlay";
  h.screenWidth = 1280;
  h.screenHeight = 720;
  h.ads = "fill=1,fallback=0,watch=skip,delay=1.5,length=4";
  // One integer and one float preference, so both value fields are exercised.
  h.prefs = {{"C_Level", false, 7, 0}, {"Volume", true, 0, 0.25f}};
  h.driver = "soak 180";
  h.seeds = {{"soak", 42}};
  return h;
}

// Mixes several kinds of item in one frame. The order matters, because the read-back test picks
// out item 1 as the touch and item 5 as the command.
ReplayFrame SampleFrame(int64_t frame) {
  ReplayFrame f{frame, {}};
  f.items.push_back({ReplayItem::Kind::Input, {FedInput::Kind::Key, "space", 0, true}});
  f.items.push_back({ReplayItem::Kind::Input, {FedInput::Kind::TouchDown, {}, 1000000, true, Vec2(480, 270.5f)}});
  f.items.push_back({ReplayItem::Kind::Hold, {}, "Vertical", 0, Vec3(-0.5f, 0, 0)});
  f.items.push_back({ReplayItem::Kind::Gamepad, {}, {}, int(GamepadAxis::RightTrigger), Vec3(0.75f, 0, 0)});
  f.items.push_back({ReplayItem::Kind::Acceleration, {}, {}, 0, Vec3(0.1f, 0, -1)});
  // Quotes and spaces inside the text must survive encoding unchanged.
  f.items.push_back({ReplayItem::Kind::Command, {}, "slider \"@Canvas/A B\" 0.5"});
  f.items.push_back({ReplayItem::Kind::FocusLost});
  return f;
}

std::string SampleFile() {
  // Frames 1 to 4 have no record, and such gaps are allowed; the 9 in the end mark is the length
  // of the run, not the number of records.
  return EncodeReplayHeader(SampleHeader()) + EncodeReplayFrame(SampleFrame(0)) + EncodeReplayFrame(SampleFrame(5)) +
         EncodeReplayEnd(9);
}

TEST(ReplayFormat, ReadsBackWhatWasWritten) {
  std::string error;
  const std::optional<Replay> r = DecodeReplay(SampleFile(), "run.gwreplay", error);
  ASSERT_TRUE(r) << error;
  const ReplayHeader want = SampleHeader();
  // SampleHeader does not set the version, yet what is read back must be the running game's.
  EXPECT_EQ(r->header.gameVersion, GameVersion());
  EXPECT_EQ(r->header.contentHash, want.contentHash);
  EXPECT_EQ(r->header.scene, "GamePlay");
  EXPECT_EQ(r->header.ads, want.ads);
  ASSERT_EQ(r->header.prefs.size(), 2u);
  EXPECT_EQ(r->header.prefs[0].intValue, 7);
  EXPECT_TRUE(r->header.prefs[1].isFloat);
  EXPECT_EQ(r->header.prefs[1].floatValue, 0.25f);
  EXPECT_EQ(r->header.driver, "soak 180");
  ASSERT_EQ(r->header.seeds.size(), 1u);
  EXPECT_EQ(r->header.seeds[0].value, 42u);
  EXPECT_EQ(r->frameCount, 9);
  ASSERT_EQ(r->frames.size(), 2u);
  EXPECT_EQ(r->frames[1].frame, 5);
  // Encoding what was read gives the same bytes: every field came back.
  EXPECT_EQ(EncodeReplayFrame(r->frames[0]), EncodeReplayFrame(SampleFrame(0)));
  const ReplayItem& touch = r->frames[0].items[1];
  EXPECT_EQ(touch.input.id, 1000000);
  EXPECT_EQ(touch.input.position, Vec2(480, 270.5f));
  EXPECT_EQ(r->frames[0].items[5].text, "slider \"@Canvas/A B\" 0.5");
}

TEST(ReplayFormat, AFileWithoutItsEndMarkReplaysToItsLastRecord) {
  const std::string file = EncodeReplayHeader(SampleHeader()) + EncodeReplayFrame(SampleFrame(3));
  std::string error;
  const std::optional<Replay> r = DecodeReplay(file, "crashed.gwreplay", error);
  ASSERT_TRUE(r) << error;
  // The frame count comes from the end mark, so without one it tests false, while the records
  // before that point are kept.
  EXPECT_FALSE(r->frameCount);
  EXPECT_EQ(r->frames.size(), 1u);
}

// Flips one byte of `bytes` at `at`.
std::string Flipped(std::string bytes, size_t at) {
  // XOR with a nonzero mask changes the byte whatever its value, so the damage is certain.
  bytes[at] = char(bytes[at] ^ 0x40);
  return bytes;
}

// Each case is written to a file and opened as a replay of the sample's content.
TEST(ReplayFormat, DamagedFilesAreRefusedWithPlaceAndReason) {
  const std::string header = EncodeReplayHeader(SampleHeader());
  const std::string frame0 = EncodeReplayFrame(SampleFrame(0));
  // Both frames are intact on their own, so when frame 5 is put before frame 0 only their order
  // can be refused.
  const std::string frame5 = EncodeReplayFrame(SampleFrame(5));
  std::string otherVersion = header;
  // Patched after encoding, so the version has to be reported ahead of any complaint about the
  // checksum.
  otherVersion[8] = 2;  // the u32 after the magic
  ReplayHeader otherContent = SampleHeader();
  // Encoded afresh with this hash, so the header itself is valid and only the content differs.
  otherContent.contentHash = 0x1111;
  // The first record starts right after the header, so the header's size is the byte offset
  // expected in the messages.
  const std::string at = std::to_string(header.size());
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty", "", "byte 0: not a replay file"},
      {"foreign", "PK\x03\x04 a zip archive, not a replay", "byte 0: not a replay file"},
      {"truncated header", header.substr(0, header.size() - 6), "header: the file ends inside the header"},
      {"wrong version", otherVersion, "header: format version 2, this game reads version 1"},
      {"damaged header", Flipped(header, 20), "header: the header's checksum or fields do not match"},
      {"other content", EncodeReplayHeader(otherContent) + frame0,
       "header: recorded on other content (content hash 0x0000000000001111, this game's is 0x0123456789abcdef)"},
      {"garbage frames", header + "garbage after the header", "byte " + at + ": no record starts here"},
      {"damaged frame", header + Flipped(frame0, 6), "frame 0 at byte " + at + ": the record's checksum"},
      {"truncated frame", header + frame0.substr(0, frame0.size() - 2),
       "byte " + at + ": the file ends inside a record (truncated)"},
      {"frames going backwards", header + frame5 + frame0,
       "frame 0 at byte " + std::to_string(header.size() + frame5.size()) +
           ": frame numbers go backwards (the one before was 5)"},
      {"bytes after the end", header + EncodeReplayEnd(1) + frame5, "bytes follow the end mark"},
  };
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "bad.gwreplay";
  for (const auto& c : cases) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Open reads them. Truncating drops what a longer case left behind, and binary mode keeps
    // line-end bytes as they are.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    ReplayPlayer player;
    std::string error;
    EXPECT_FALSE(player.Open(path, SampleHeader().contentHash, error)) << c.name;
    // A search from the back limited to position 0 matches only at the start, so this demands that
    // the message begin with the file's path.
    EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0u) << c.name << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  ReplayPlayer player;
  std::string error;
  // The undamaged sample at the same path must open; without this, a player that refused every
  // file would pass the table.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << SampleFile();
  EXPECT_TRUE(player.Open(path, SampleHeader().contentHash, error)) << error;
  EXPECT_EQ(player.frameCount(), 9);
}

// A point recorded on a small screen lands on the same spot of a larger one of the same shape.
TEST(ReplayFormat, CanvasUnitsScaleWithTheScreen) {
  // The centre of the small screen, 640 pixels, becomes 960 units (x 1.5). On the screen twice as
  // wide, 960 units become 1280 pixels (x 4/3), again the centre.
  const Vec2 canvas = ToCanvasUnits(Vec2(640, 360), CanvasScale(Vec2(1280, 720)));
  EXPECT_EQ(canvas, Vec2(960, 540));
  EXPECT_EQ(ToScreenPixels(canvas, CanvasScale(Vec2(2560, 1440))), Vec2(1280, 720));
}

}  // namespace
}  // namespace gw
