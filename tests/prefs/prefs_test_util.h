// Helpers shared by the preference-store tests: a temporary data directory per test, file
// bytes in and out, and a fixture that opens the store there with the log kept quiet.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"

namespace gw::test {

namespace fs = std::filesystem;

// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "gw-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Opens the store on <temp>/data (a directory Open() has to create) and closes it after.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    ClearLog();
    PlayerPrefs::Open(DataDir());
  }
  void TearDown() override {
    PlayerPrefs::Close();
    SetLogEcho(true);
  }
  fs::path DataDir() const { return temp_.path() / "data"; }
  fs::path File() const { return DataDir() / "prefs.sqlite3"; }
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(DataDir());
  }
  // True when any error line was logged since SetUp (or the last ClearLog).
  static bool AnyError() { return LogContains("error: "); }

  TempDir temp_;
};

}  // namespace gw::test
