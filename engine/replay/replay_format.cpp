// The replay file's bytes: varints, strings and floats, the header and frame records with their
// checksums, and reading a file back with the place and reason of any damage.
#include <bit>
#include <fstream>
#include <sstream>

#include "engine/replay/replay.h"

namespace gw {
namespace {

// Turns replay headers and frames into bytes and back. The Encode functions build their output
// with Writer, adding the lengths and checksums by which damage is found. DecodeReplay goes
// through the magic, version and header, then ReadRecords walks the records to the end of the
// bytes; the first fault ends the decoding with a place and a reason. Reader remembers a fault
// instead of throwing, so its results count only once ok() has been checked. Writing and reading
// must handle fields in the same order, as the bytes carry no field names.
constexpr std::string_view kMagic = "GWREPLAY";
constexpr char kFrameTag = 'F';
constexpr char kEndTag = 'E';
// More items in one frame than any run feeds: a length this large is damage.
constexpr uint64_t kMaxItems = 1 << 20;

uint32_t Checksum(std::string_view bytes) {
  Fnv1a h;
  h.Add(bytes);
  return uint32_t(h.value());
}

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(char(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
  }
  void Var(uint64_t v) {
    // Seven bits go out at a time, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC, 0x02.
    for (; v >= 0x80; v >>= 7) U8(uint8_t(v | 0x80));
    U8(uint8_t(v));
  }
  // Storing the bit pattern brings back exactly the same float, with no rounding through text.
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    U32(uint32_t(v));
    U32(uint32_t(v >> 32));
  }
  void Str(std::string_view s) {
    Var(s.size());
    out_.append(s);
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// Reads from a span; the first fault sticks and every later read gives 0.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  bool done() const { return at_ == bytes_.size(); }
  uint8_t U8() { return Take(1) ? uint8_t(bytes_[at_ - 1]) : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(U8()) << (8 * i);
    return v;
  }
  uint64_t Var() {
    uint64_t v = 0;
    // Ten bytes cover 64 bits; a tenth byte that still asks for more is a fault. When the input
    // runs out midway, U8 gives 0 and the bits so far are returned, so callers must look at ok().
    for (int shift = 0; shift < 64 && ok_; shift += 7) {
      const uint8_t b = U8();
      v |= uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  float F32() { return std::bit_cast<float>(U32()); }
  uint64_t U64() {
    const uint64_t low = U32();
    return low | uint64_t(U32()) << 32;
  }
  std::string Str() {
    const uint64_t n = Var();
    // Comparing with the bytes left, rather than adding n to at_, keeps a huge length from
    // wrapping round.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return {};
    }
    std::string s(bytes_.substr(at_, n));
    at_ += n;
    return s;
  }
  // The view points into the source bytes, which must outlive it; nothing is copied.
  std::string_view Rest(size_t n) {
    if (!Take(n)) return {};
    return bytes_.substr(at_ - n, n);
  }

 private:
  bool Take(size_t n) {
    if (!ok_ || n > bytes_.size() - at_) return ok_ = false;
    at_ += n;
    return true;
  }
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

using Kind = ReplayItem::Kind;
using InputKind = FedInput::Kind;

bool HasPosition(InputKind k) { return k != InputKind::Key && k != InputKind::LetGo; }

// Writes the kind, then only the fields that kind uses. Items carry no length of their own, so
// ReadItem must take exactly the same fields or the items after it are misread.
void WriteItem(Writer& w, const ReplayItem& item) {
  w.U8(uint8_t(item.kind));
  switch (item.kind) {
    case Kind::Input: {
      const FedInput& in = item.input;
      w.U8(uint8_t(in.kind));
      if (in.kind == InputKind::Key) w.Str(in.key);
      if (in.kind == InputKind::Key || in.kind == InputKind::MouseButton) w.U8(in.down);
      // A negative id survives the trip: -1 is written as 4294967295 in five bytes and cast back
      // to -1 by ReadItem.
      if (in.kind != InputKind::Key && in.kind != InputKind::MouseMove && in.kind != InputKind::LetGo)
        w.Var(uint32_t(in.id));
      if (HasPosition(in.kind)) {
        w.F32(in.position.x);
        w.F32(in.position.y);
      }
      return;
    }
    case Kind::Hold:
      w.Str(item.text);
      w.F32(item.value.x);
      return;
    case Kind::Gamepad:
      w.U8(uint8_t(item.index));
      w.F32(item.value.x);
      return;
    case Kind::Acceleration:
      for (int i = 0; i < 3; ++i) w.F32(item.value[i]);
      return;
    case Kind::Command:
      w.Str(item.text);
      return;
    case Kind::FocusLost:
      return;
  }
}

// One item; false for an unknown kind or a value out of its range.
bool ReadItem(Reader& r, ReplayItem& item) {
  // Running out of bytes need not make the result false; the fault stays in the Reader, and
  // ReadRecords checks ok() after its loop.
  const uint8_t kind = r.U8();
  // FocusLost must stay the last kind for this check to hold; a kind added after it would be
  // refused.
  if (kind > uint8_t(Kind::FocusLost)) return false;
  item.kind = Kind(kind);
  switch (item.kind) {
    case Kind::Input: {
      const uint8_t inputKind = r.U8();
      if (inputKind > uint8_t(InputKind::LetGo)) return false;
      FedInput& in = item.input;
      in.kind = InputKind(inputKind);
      if (in.kind == InputKind::Key) in.key = r.Str();
      if (in.kind == InputKind::Key || in.kind == InputKind::MouseButton) in.down = r.U8() != 0;
      if (in.kind != InputKind::Key && in.kind != InputKind::MouseMove && in.kind != InputKind::LetGo) {
        const uint64_t id = r.Var();
        if (id > UINT32_MAX) return false;
        in.id = int(uint32_t(id));
      }
      if (in.kind == InputKind::MouseButton && (in.id < 0 || in.id > 2)) return false;
      if (HasPosition(in.kind)) {
        in.position.x = r.F32();
        in.position.y = r.F32();
      }
      return true;
    }
    case Kind::Hold:
      item.text = r.Str();
      item.value.x = r.F32();
      return true;
    case Kind::Gamepad:
      item.index = r.U8();
      item.value.x = r.F32();
      return item.index < int(GamepadAxis::Count);
    case Kind::Acceleration:
      for (int i = 0; i < 3; ++i) item.value[i] = r.F32();
      return true;
    case Kind::Command:
      item.text = r.Str();
      return true;
    case Kind::FocusLost:
      return true;
  }
  return false;
}

std::string HeaderBody(const ReplayHeader& h) {
  Writer w;
  w.Str(h.gameVersion);
  w.U64(h.contentHash);
  w.Str(h.scene);
  w.Var(uint32_t(h.screenWidth));
  w.Var(uint32_t(h.screenHeight));
  w.Str(h.ads);
  w.U8(h.windowed);
  w.Var(h.prefs.size());
  for (const PlayerPrefs::Entry& e : h.prefs) {
    w.Str(e.key);
    // The flag tells the reader which of the two four-byte values follows.
    w.U8(e.isFloat);
    if (e.isFloat)
      w.F32(e.floatValue);
    else
      w.U32(uint32_t(e.intValue));
  }
  w.Str(h.driver);
  w.Var(h.seeds.size());
  for (const ReplaySeed& s : h.seeds) {
    w.Str(s.name);
    w.Var(s.value);
  }
  return std::move(w.bytes());
}

bool ReadHeaderBody(std::string_view body, ReplayHeader& h) {
  Reader r(body);
  h.gameVersion = r.Str();
  h.contentHash = r.U64();
  h.scene = r.Str();
  h.screenWidth = int(r.Var());
  h.screenHeight = int(r.Var());
  h.ads = r.Str();
  h.windowed = r.U8() != 0;
  const uint64_t prefs = r.Var();
  // A wrong count cannot run on past the data: the loop ends after the first failed read.
  for (uint64_t i = 0; i < prefs && r.ok(); ++i) {
    // Braced initialisers run left to right, so the key is read before the flag.
    PlayerPrefs::Entry e{r.Str(), r.U8() != 0, 0, 0};
    if (e.isFloat)
      e.floatValue = r.F32();
    else
      e.intValue = int(r.U32());
    h.prefs.push_back(std::move(e));
  }
  h.driver = r.Str();
  const uint64_t seeds = r.Var();
  for (uint64_t i = 0; i < seeds && r.ok(); ++i) {
    ReplaySeed s{r.Str(), 0};
    s.value = r.Var();
    h.seeds.push_back(std::move(s));
  }
  // Leftover bytes are refused like missing ones, and a run needs a screen of positive size and a
  // first scene.
  return r.ok() && r.done() && h.screenWidth > 0 && h.screenHeight > 0 && !h.scene.empty();
}

// Decodes the records after the header, or says where and why they are damaged.
bool ReadRecords(std::string_view bytes, Reader& r, Replay& replay, std::string& place, std::string& reason) {
  // Starting at -1 lets the first record be frame 0, as each frame must be above the one before.
  int64_t last = -1;
  while (!r.done()) {
    const size_t start = r.at();
    place = "byte " + std::to_string(start);
    if (replay.frameCount) {
      reason = "bytes follow the end mark";
      return false;
    }
    const char tag = char(r.U8());
    if (tag != kFrameTag && tag != kEndTag) {
      reason = "no record starts here";
      return false;
    }
    const uint64_t frame = r.Var();
    std::string_view items;
    if (tag == kFrameTag) {
      const uint64_t length = r.Var();
      // A length beyond the whole file becomes one that cannot fit, so Rest fails without the
      // value being cut down by the cast to size_t.
      items = r.Rest(length > bytes.size() ? bytes.size() + 1 : size_t(length));
    }
    // Taken before the sum is read, so it spans the record from its tag up to the checksum, the
    // same bytes Record sums.
    const std::string_view covered = bytes.substr(start, r.at() - start);
    const uint32_t sum = r.U32();
    if (!r.ok()) {
      reason = "the file ends inside a record (truncated)";
      return false;
    }
    place = (tag == kFrameTag ? "frame " : "end mark ") + std::to_string(frame) + " at byte " + std::to_string(start);
    if (sum != Checksum(covered)) {
      reason = "the record's checksum does not match (damaged)";
      return false;
    }
    // The end mark may share the last record's frame: lines run after the last frame.
    const int64_t least = tag == kEndTag ? last : last + 1;
    // The range test comes first so that the cast to int64_t keeps the value.
    if (frame > uint64_t(INT64_MAX) || int64_t(frame) < least) {
      reason = "frame numbers go backwards (the one before was " + std::to_string(last) + ")";
      return false;
    }
    if (tag == kEndTag) {
      replay.frameCount = int64_t(frame);
      continue;
    }
    last = int64_t(frame);
    ReplayFrame record{last, {}};
    // A reader confined to this record's items keeps a bad item from reading into the next record.
    Reader itemReader(items);
    const uint64_t count = itemReader.Var();
    for (uint64_t i = 0; i < count && i < kMaxItems && itemReader.ok(); ++i) {
      ReplayItem item;
      if (!ReadItem(itemReader, item)) {
        reason = "item " + std::to_string(i + 1) + " is of no known kind or out of range";
        return false;
      }
      record.items.push_back(std::move(item));
    }
    // The items must use up their bytes exactly; a count above 1048576 is refused too, since the
    // loop stops there.
    if (!itemReader.ok() || !itemReader.done() || count > kMaxItems) {
      reason = "the items do not fill the record";
      return false;
    }
    replay.frames.push_back(std::move(record));
  }
  // Reaching the end of the bytes without an end mark is accepted and leaves frameCount empty.
  return true;
}

// The end mark passes no items and so has no length. A frame 5 holding one FocusLost item comes to
// 9 bytes: F, 5, length 2, count 1, kind 5 and a four-byte checksum.
std::string Record(char tag, int64_t frame, const std::string* items) {
  Writer w;
  w.U8(uint8_t(tag));
  w.Var(uint64_t(frame));
  if (items) w.Str(*items);
  w.U32(Checksum(w.bytes()));
  return std::move(w.bytes());
}

}  // namespace

std::string EncodeReplayHeader(const ReplayHeader& header) {
  Writer w;
  w.bytes().append(kMagic);
  w.U32(kReplayFormatVersion);
  const std::string body = HeaderBody(header);
  // The length lets the decoder find the checksum without understanding the body.
  w.U32(uint32_t(body.size()));
  w.bytes().append(body);
  w.U32(Checksum(body));
  return std::move(w.bytes());
}

std::string EncodeReplayFrame(const ReplayFrame& frame) {
  Writer items;
  items.Var(frame.items.size());
  for (const ReplayItem& item : frame.items) WriteItem(items, item);
  return Record(kFrameTag, frame.frame, &items.bytes());
}

std::string EncodeReplayEnd(int64_t frameCount) { return Record(kEndTag, frameCount, nullptr); }

std::optional<Replay> DecodeReplay(std::string_view bytes, const std::string& file, std::string& error) {
  const auto refuse = [&](const std::string& place, const std::string& reason) {
    error = file + ": " + place + ": " + reason;
    return std::nullopt;
  };
  Reader r(bytes);
  if (r.Rest(kMagic.size()) != kMagic) return refuse("byte 0", "not a replay file (it does not start with GWREPLAY)");
  const uint32_t version = r.U32();
  const uint32_t length = r.U32();
  const std::string_view body = r.Rest(length);
  const uint32_t sum = r.U32();
  if (!r.ok()) return refuse("header", "the file ends inside the header (truncated)");
  // The version is judged before the body is parsed, since another version may arrange its fields
  // differently.
  if (version != kReplayFormatVersion)
    return refuse("header", "format version " + std::to_string(version) + ", this game reads version " +
                                std::to_string(kReplayFormatVersion));
  Replay replay;
  if (sum != Checksum(body) || !ReadHeaderBody(body, replay.header))
    return refuse("header", "the header's checksum or fields do not match (damaged)");
  std::string place, reason;
  if (!ReadRecords(bytes, r, replay, place, reason)) return refuse(place, reason);
  return replay;
}

std::optional<Replay> ReadReplay(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // Opening a directory can succeed on some systems, so it is tested separately; the error_code
  // overloads report trouble without throwing.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = path.string() + ": cannot be read (" +
            (std::filesystem::exists(path, ec) ? "not a file" : "it does not exist") + ")";
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The temporary string lasts until the call returns, and the decoded Replay holds its own copies
  // of the text.
  return DecodeReplay(bytes.str(), path.string(), error);
}

}  // namespace gw
