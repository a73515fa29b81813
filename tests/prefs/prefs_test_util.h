// Helpers shared by the preference-store tests: file bytes in and out, and a fixture that opens
// the store in a temporary data directory with the log kept quiet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_store.h"

namespace gw::test {

namespace fs = std::filesystem;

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

  TempDir temp_{"gw-prefs"};
};

}  // namespace gw::test
