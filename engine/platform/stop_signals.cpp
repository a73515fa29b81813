// SIGINT and SIGTERM during a headless run: the handler only notes the signal; the app loop
// stops at the next frame and the run closes its save data as after any other end.
#include <csignal>

#include "engine/platform/platform_internal.h"

namespace gw {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteStopSignal(int signal) { received = signal; }

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

}  // namespace

StopSignals::StopSignals() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // A signal the starting shell set to be ignored (SIGINT of a background job) stays ignored.
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
  received = 0;
}

int StopSignals::Received() { return received; }

std::string StopSignals::Name(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace gw
