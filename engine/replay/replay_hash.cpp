// The hashes of a replay: FNV-1a 64, the content files' hash and the world-state hash over
// objects, rigid bodies and the preference store; and the game's version the header keeps.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/physics/physics.h"
#include "engine/replay/replay.h"

namespace gw {

std::string_view GameVersion() { return GW_GAME_VERSION; }

// The order of bytes counts, since each one is mixed in before the multiply.
void Fnv1a::Add(std::string_view bytes) {
  for (const char c : bytes) {
    // Plain char may be signed; without the cast a byte above 0x7F would sign-extend and flip the
    // upper bits of the hash too.
    hash_ ^= uint8_t(c);
    hash_ *= 0x100000001b3ull;
  }
}

// Goes in low byte first by shifting, so the result doesn't depend on the machine's byte order:
// 0x0102 feeds 02, 01, then six zeros.
void Fnv1a::Add(uint64_t v) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = char(v >> (8 * i));
  Add(std::string_view(bytes, 8));
}

// Hashes the exact bits, so 0.0 and -0.0 differ.
void Fnv1a::Add(float v) { Add(uint64_t(std::bit_cast<uint32_t>(v))); }

void Fnv1a::Add(Vec3 v) {
  for (int i = 0; i < 3; ++i) Add(v[i]);
}

uint64_t ContentHash(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration order is unspecified; sorting makes equal trees hash equally.
  std::sort(files.begin(), files.end());
  Fnv1a h;
  for (const auto& file : files) {
    // Relative with forward slashes, so where the root lies doesn't matter.
    const std::string relative = file.lexically_relative(root).generic_string();
    // The length keeps neighbouring fields apart: "ab" then "c" can't pass for "a" then "bc".
    h.Add(uint64_t(relative.size()));
    h.Add(relative);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    h.Add(uint64_t(bytes.str().size()));
    h.Add(bytes.str());
  }
  return h.value();
}

uint64_t WorldHash() {
  Fnv1a h;
  for (const Transform* t : FindObjectsOfType<Transform>(true)) {
    const GameObject& object = t->gameObject();
    h.Add(object.name);
    h.Add(uint64_t(object.activeSelf()));
    h.Add(t->localPosition());
    const Quat q = t->localRotation();
    h.Add(Vec3(q.x, q.y, q.z));
    h.Add(q.w);
    h.Add(t->localScale());
  }
  for (const Rigidbody* body : FindObjectsOfType<Rigidbody>(true)) {
    h.Add(body->position());
    const Quat q = body->rotation();
    h.Add(Vec3(q.x, q.y, q.z));
    h.Add(q.w);
    h.Add(body->velocity());
    h.Add(body->angularVelocity());
  }
  for (const PlayerPrefs::Entry& e : PlayerPrefs::All()) {
    h.Add(e.key);
    // Tells an int from a float whose bits are the same.
    h.Add(uint64_t(e.isFloat));
    if (e.isFloat)
      h.Add(e.floatValue);
    else
      h.Add(uint64_t(uint32_t(e.intValue)));
  }
  return h.value();
}

std::string HashText(uint64_t hash) {
  // "0x", 16 digits and the terminator make 19.
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace gw
