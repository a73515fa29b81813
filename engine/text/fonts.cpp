// The game's one font: the shipped DejaVu Sans under the content root, read once per root, or
// the file a caller chose until the next app run; a failed read is reported once and falls back.
#include "engine/core/core.h"
#include "engine/text/text.h"

namespace gw {
namespace {

struct Service {
  Font shipped;
  std::filesystem::path shippedRoot;  // the content root `shipped` was read under
  std::filesystem::path shippedFile;
  bool shippedRead = false;
  Font chosen;
  std::filesystem::path chosenFile;
  bool usingChosen = false;
  uint64_t version = 1;
};

// Never destroyed: text may be measured while the process exits.
Service& State() {
  static Service* service = new Service();
  return *service;
}

void EnsureReset() {
  static const bool registered = [] {
    RegisterStaticsReset([] {
      Service& s = State();
      if (!s.usingChosen) return;
      s.usingChosen = false;
      ++s.version;
    });
    return true;
  }();
  (void)registered;
}

bool Read(Font& font, const std::filesystem::path& file) {
  std::string error;
  if (font.Load(file, error)) return true;
  LogError("font " + error + "; text is measured with a fixed 0.55 em advance and not drawn");
  return false;
}

}  // namespace

const Font& Fonts::Current() {
  Service& s = State();
  EnsureReset();
  if (s.usingChosen) return s.chosen;
  if (!s.shippedRead || s.shippedRoot != ContentRoot()) {
    s.shippedRead = true;
    s.shippedRoot = ContentRoot();
    s.shippedFile = s.shippedRoot / "fonts" / "DejaVuSans.ttf";
    Read(s.shipped, s.shippedFile);
    ++s.version;
  }
  return s.shipped;
}

const std::filesystem::path& Fonts::CurrentFile() {
  Current();
  const Service& s = State();
  return s.usingChosen ? s.chosenFile : s.shippedFile;
}

bool Fonts::Use(const std::filesystem::path& file) {
  Service& s = State();
  EnsureReset();
  s.usingChosen = true;
  s.chosenFile = file;
  ++s.version;
  return Read(s.chosen, file);
}

uint64_t Fonts::version() {
  Current();
  return State().version;
}

}  // namespace gw
