// Temporary folders for tests and benchmarks: a fresh folder removed with everything in it, and
// the preference store opened on one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"

namespace gw::test {

// A fresh folder <system temp>/<prefix>-XXXXXX (the engine's TempDir), removed with its
// contents when this goes. A folder that cannot be made throws, which fails the test or stops
// the benchmark run.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "gw-test") : dir_(std::string(prefix)) {
    if (dir_.path().empty()) throw std::runtime_error("cannot make a temporary folder " + std::string(prefix));
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  gw::TempDir dir_;
};

// The preference store open on a fresh TempDir while this lives; closed before the folder goes.
// Fixtures that open it in SetUp hold it in a std::optional and reset it in TearDown.
class TempStore {
 public:
  explicit TempStore(std::string_view prefix = "gw-store") : dir_(prefix) { PlayerPrefs::Open(dir_.path()); }
  ~TempStore() { PlayerPrefs::Close(); }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace gw::test
