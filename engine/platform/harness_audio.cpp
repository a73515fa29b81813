// Harness expectations on sound: a clip that played since the app run started, headless runs
// included (they play on a silent device and keep the same record).
#include "engine/audio/audio.h"
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

constexpr size_t kShown = 8;  // recent plays named in a failure

std::optional<Expectation> CompileExpectPlayed(Args args, std::string&) {
  return [clip = args[0].text] {
    const auto& played = Audio::Played();
    const size_t first = played.size() > kShown ? played.size() - kShown : 0;
    std::string got = played.empty() ? "nothing played"
                                     : std::to_string(played.size()) + " plays" +
                                           (first ? ", the last " + std::to_string(kShown) + ": " : ": ");
    for (size_t i = first; i < played.size(); ++i) got += (i == first ? "" : ", ") + Quote(played[i].clip);
    return Check{Audio::WasPlayed(clip), "clip " + Quote(clip) + " played", got, {}};
  };
}

}  // namespace

void AddAudioCommands(CommandTable& table) {
  table.expectations.push_back({"played", "played CLIP", 1, 1, CompileExpectPlayed});
}

}  // namespace gw::harness
