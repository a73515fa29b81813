// Safe arithmetic on stored values: the saturating add behind every cash and counter change, and
// the master volume read back within its range.
#pragma once

#include <limits>

// a + b, held at the end of the int range instead of wrapping: a full balance stays full and
// a debt past the bottom stays at the bottom.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Listener volume = "sound" (0.0 when it was never stored). A stored value outside 0..1 (NaN,
// an infinity, a negative number from damaged save data) is clamped, with an error line.
void ApplyStoredVolume();
