// What the platform layer's own files share: opening and closing the devices of a run, and
// the stop signals of a headless run.
#pragma once

#include <csignal>
#include <string>

namespace gw {

// The sound device (SDL's silent dummy device when headless); later the window and GL context.
void OpenDevices(bool headless);
void CloseDevices();

// Why `path` is no file to read ("it does not exist", "it is a directory"), or "" for a
// regular file.
std::string FileProblem(const std::string& path);

// While one lives, SIGINT and SIGTERM no longer end the process: they are noted for the app
// loop, which stops at the next frame. The handlers in place before come back afterwards.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, 0 while none has.
  static int Received();
  static std::string Name(int signal);  // "SIGINT", "SIGTERM"

 private:
  struct sigaction previous_[2];
};

}  // namespace gw
