// A fresh folder under the system's temporary one, made with mkdtemp and removed with its
// contents when the owner goes.
#include <stdlib.h>

#include "engine/core/core.h"

namespace gw {

TempDir::TempDir(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace gw
