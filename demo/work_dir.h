// A temporary folder of the autopilot's and the soak's own (a fresh store when none is given),
// removed with everything in it when the run is over.
#pragma once

#include <filesystem>

namespace demo {

class WorkDir {
 public:
  WorkDir();  // under the system's temporary folder; path() is empty when it cannot be made
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace demo
