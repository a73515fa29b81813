// The crash test: a child process writes increasing values and is killed with SIGKILL at
// random moments; the store must then hold the last value reported written, or the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "tests/prefs/prefs_test_util.h"

namespace gw::test {
namespace {

constexpr int kKills = 250;
constexpr auto kTimeBudget = std::chrono::seconds(18);

// The child: continue the counter from the stored value, reporting each value once its
// SetInt has returned. It never returns; the parent kills it.
[[noreturn]] void WriteForever(const fs::path& dir, int reportFd) {
  PlayerPrefs::Open(dir);
  if (PlayerPrefs::IsInMemory()) _exit(2);
  int value = PlayerPrefs::GetInt("counter");
  for (;;) {
    ++value;
    PlayerPrefs::SetInt("counter", value);
    if (write(reportFd, &value, sizeof value) != sizeof value) _exit(3);
  }
}

// Reads the reports until the pipe closes; gives the last one, or `none` when there was none.
int LastReport(int fd, int none) {
  int last = none;
  int buffer[1024];
  size_t pending = 0;  // bytes of a report split across reads
  for (;;) {
    ssize_t n = read(fd, reinterpret_cast<char*>(buffer) + pending, sizeof buffer - pending);
    if (n <= 0) break;
    size_t bytes = pending + size_t(n);
    if (bytes >= sizeof(int)) last = buffer[bytes / sizeof(int) - 1];
    pending = bytes % sizeof(int);
    if (pending) std::memmove(buffer, reinterpret_cast<char*>(buffer) + bytes - pending, pending);
  }
  return last;
}

// Owns one child and the read end of its pipe: kills and reaps the child and closes the pipe
// however the iteration ends, so a failed check leaves no writer running.
class Child {
 public:
  Child(pid_t pid, int reportFd) : pid_(pid), fd_(reportFd) {}
  ~Child() {
    Kill();
    close(fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  int fd() const { return fd_; }
  // Kills the child now (once); gives its wait status, or -1.
  int Kill() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGKILL);
    int status = 0;
    pid_t reaped = waitpid(pid_, &status, 0);
    pid_ = -1;
    return reaped > 0 ? status : -1;
  }

 private:
  pid_t pid_;
  int fd_;
};

TEST(PrefsCrash, KilledWriterNeverLosesAReportedValue) {
  TempDir temp;
  const fs::path dir = temp.path() / "data";
  SetLogEcho(false);
  ClearLog();
  PlayerPrefs::Close();  // a connection must never cross fork()

  const unsigned seed = std::random_device{}();
  RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 5000);

  const auto start = std::chrono::steady_clock::now();
  int stored = 0;  // what the store held before this child started
  int kills = 0;
  int aheadOfReport = 0;  // kills that landed between a SetInt and its report
  for (; kills < kKills && std::chrono::steady_clock::now() - start < kTimeBudget; ++kills) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteForever(dir, fds[1]);
    }
    close(fds[1]);
    Child writer(child, fds[0]);

    // Wait for the first report so the kill lands among writes, not during start-up.
    pollfd ready{writer.fd(), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 5000), 1) << "the child reported nothing within 5 s";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    int status = writer.Kill();
    ASSERT_TRUE(status != -1 && WIFSIGNALED(status)) << "the child exited by itself, status " << status;
    int reported = LastReport(writer.fd(), -1);
    ASSERT_NE(reported, -1) << "the child reported nothing before it was killed";
    ASSERT_GT(reported, stored);

    PlayerPrefs::Open(dir);
    ASSERT_FALSE(PlayerPrefs::IsInMemory());
    ASSERT_TRUE(PlayerPrefs::HasKey("counter"));
    int now = PlayerPrefs::GetInt("counter", -1);
    PlayerPrefs::Close();
    ASSERT_TRUE(now == reported || now == reported + 1)
        << "kill " << kills << ": stored " << now << ", last reported " << reported;
    ASSERT_FALSE(LogContains("error: ")) << LogHistory()[0];
    aheadOfReport += now == reported + 1;
    stored = now;
  }
  EXPECT_GE(kills, 200) << "only " << kills << " kills fit in the time budget";
  RecordProperty("kills", kills);
  RecordProperty("aheadOfReport", aheadOfReport);
  RecordProperty("lastValue", stored);
}

}  // namespace
}  // namespace gw::test
