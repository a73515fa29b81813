// A temporary folder of the autopilot's and the soak's own, made with mkdtemp and removed whole
// at the end.
#include "demo/work_dir.h"

#include <stdlib.h>

#include <string>

namespace demo {

WorkDir::WorkDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "groundworks-demo-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

WorkDir::~WorkDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace demo
