// Reading the files a run is pointed at: only a regular file is read, and each way one cannot
// be (missing, a folder, a FIFO, a device, a loop of links, a read failing midway) is named.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/harness_internal.h"
#include "engine/platform/platform_internal.h"

namespace gw {
namespace {

std::string OpenProblem(int error) {
  if (error == ENOENT) return "it does not exist";
  if (error == ELOOP) return "its symbolic links form a loop";
  return std::generic_category().message(error);
}

// "" for a regular file, else what the thing is.
std::string KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "it is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  return "it is not a regular file";
}

}  // namespace

std::string FileProblem(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return OpenProblem(errno);
  return KindProblem(status.st_mode);
}

}  // namespace gw

namespace gw::harness {

// A FIFO is opened without blocking, so it is looked at, not waited on.
std::string ReadScriptFile(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenProblem(errno);
  struct stat status {};
  std::string why = fstat(fd, &status) != 0 ? std::generic_category().message(errno) : KindProblem(status.st_mode);
  char buffer[1 << 16];
  while (why.empty()) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0)
      text.append(buffer, size_t(n));
    else if (errno != EINTR)
      why = "reading it failed: " + std::generic_category().message(errno);
  }
  close(fd);
  return why;
}

}  // namespace gw::harness
