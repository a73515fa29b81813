// UTF-8 decoding for the font service: one code point at a time, a broken sequence as U+FFFD
// so that outside text never stops a layout.
#include "engine/text/text.h"

namespace gw {

uint32_t NextCodepoint(std::string_view utf8, size_t& i) {
  const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(utf8[k])); };
  const uint32_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || i + extra >= utf8.size()) {  // not a lead byte, or cut short
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = lead & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const uint32_t b = byte(i + k);
    if ((b >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace gw
