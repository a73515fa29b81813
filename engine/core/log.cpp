// The log: plain and error lines, echoed to the terminal and kept for tests and the harness.
#include <cstdio>

#include "engine/core/core.h"

namespace gw {
namespace {
std::vector<std::string> history;
bool echoOn = true;
constexpr size_t kMaxHistory = 20000;

void Keep(std::string line) {
  if (history.size() >= kMaxHistory) history.erase(history.begin(), history.begin() + kMaxHistory / 2);
  history.push_back(std::move(line));
}
}  // namespace

void LogLine(std::string_view text) {
  if (echoOn) std::fprintf(stdout, "%.*s\n", int(text.size()), text.data());
  Keep(std::string(text));
}

void LogError(std::string_view text) {
  std::string line = "error: " + std::string(text);
  if (echoOn) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  Keep(std::move(line));
}

const std::vector<std::string>& LogHistory() { return history; }
void ClearLog() { history.clear(); }
void SetLogEcho(bool echo) { echoOn = echo; }

bool LogContains(std::string_view text) {
  for (const auto& line : history)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace gw
