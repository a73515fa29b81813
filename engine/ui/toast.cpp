// Toast: short messages shown one after another for two seconds each of unscaled time.
#include <algorithm>

#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {
// Frame times sum with rounding; a message ends on the frame where its two seconds are reached.
constexpr double kEpsilon = 1e-6;

void DropEnded(std::deque<ToastEntry>& queue) {
  while (!queue.empty() && queue.front().start + Toast::kSeconds <= Time::unscaledTime + kEpsilon) queue.pop_front();
}
}  // namespace

void Toast::Show(std::string text) {
  auto& queue = State().toasts;
  DropEnded(queue);
  const double now = Time::unscaledTime;
  const double start = queue.empty() ? now : std::max(now, queue.back().start + kSeconds);
  LogLine("toast: " + text);
  queue.push_back({std::move(text), start});
}

std::string Toast::Current() {
  auto& queue = State().toasts;
  DropEnded(queue);
  if (queue.empty() || queue.front().start > Time::unscaledTime + kEpsilon) return "";
  return queue.front().text;
}

}  // namespace gw
