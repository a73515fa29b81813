// Reading a content file whole, with the reason it could not be read put in words: missing, a
// folder, a FIFO or other special file, a symlink loop, or a fault partway through the read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/content/content_internal.h"

namespace gw::content {
namespace {

std::string KindOf(const std::filesystem::file_status& status) {
  switch (status.type()) {
    case std::filesystem::file_type::directory:
      return "which is a folder, not a file";
    case std::filesystem::file_type::fifo:
      return "which is a FIFO, not a file";
    case std::filesystem::file_type::socket:
      return "which is a socket, not a file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return "which is a device, not a file";
    default:
      return "which is not a regular file";
  }
}

}  // namespace

std::string ReadTextFile(const std::filesystem::path& path, std::string& out) {
  out.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    if (ec == std::errc::too_many_symbolic_link_levels) return "which is a symlink loop";
    return "which cannot be read (" + ec.message() + ")";
  }
  if (!std::filesystem::exists(status)) return "which is missing";
  if (!std::filesystem::is_regular_file(status)) return KindOf(status);
  // C stdio rather than a stream: a failing read is an error code here, never an exception.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return "which cannot be opened (" + std::string(std::strerror(errno)) + ")";
  char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) out.append(buffer, n);
  if (std::ferror(file.get())) {
    const int error = errno;
    out.clear();
    return "which cannot be read (" + std::string(error ? std::strerror(error) : "read error") + ")";
  }
  return {};
}

}  // namespace gw::content
