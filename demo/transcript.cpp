// The transcript of a demo level: the objective, notices, bars, deliveries, the hand-over and
// the result, read from the mission's own state and log after every frame.
#include "demo/transcript.h"

#include <cstdio>

#include "mission/mission.h"

namespace demo {
namespace {

// Plain log lines of the game that are events of a mission, and how the transcript says them.
struct LoggedEvent {
  const char* line;
  const char* event;
};
constexpr LoggedEvent kLoggedEvents[] = {
    {"Half Filled Here", "half filled"},
    {"Complete  Filled Here", "filled"},
};

bool Shown(const gw::Ref<gw::GameObject>& object) { return object && object->activeInHierarchy(); }

std::string TextOf(const gw::Ref<gw::Text>& text) { return text ? text->text : ""; }

float FillOf(const gw::Ref<gw::Image>& image) { return image ? float(image->fillAmount) : 0.0f; }

// The vehicle that takes over in a two-vehicle mission, free or pro, once it is out.
const gw::GameObject* SecondVehicle(const LevelScript& level) {
  for (const auto* list : {&level.FreeVehicles, &level.ProVehicles})
    if (list->size() > 1 && Shown((*list)[1])) return (*list)[1].get();
  return nullptr;
}

}  // namespace

void Transcript::Begin(int level) {
  *this = Transcript();
  level_ = level;
}

void Transcript::Event(const std::string& text) {
  std::printf("  %s\n", text.c_str());
  std::fflush(stdout);
}

void Transcript::Bar::Watch(float fill) {
  if (last < 0.5f && fill >= 0.5f && fill < 1) Event(std::string(name) + " half full");
  if (last < 1 && fill >= 1) Event(std::string(name) + " full");
  last = fill;
}

std::string Transcript::Summary() const {
  std::string coins = std::to_string(coins_) + (coins_ == 1 ? " coin" : " coins");
  switch (result_) {
    case Result::Won:
      return "won with " + timeLeft_ + " left, " + coins;
    case Result::Failed:
      return "failed with " + timeLeft_ + " left, " + coins;
    case Result::Unfinished:
      break;
  }
  return "not won: the mission did not end";
}

void Transcript::ReadLog() {
  const auto& log = gw::LogHistory();
  if (log.size() < seenLog_) seenLog_ = 0;  // the log dropped its oldest lines
  for (; seenLog_ < log.size(); ++seenLog_) {
    const std::string& line = log[seenLog_];
    if (line.starts_with("error: ")) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", line.c_str());
      continue;
    }
    for (const LoggedEvent& e : kLoggedEvents)
      if (line == e.line && level_ > 0 && !over_) Event(e.event);
  }
}

void Transcript::EndOfFrame() {
  ReadLog();
  if (gw::SceneManager::GetActiveScene().name == "GamePlay" && GamePlayScript::instance) WatchMission();
}

void Transcript::WatchMission() {
  const GamePlayScript& mission = *GamePlayScript::instance;
  if (ObjectivePanelScript::instance) {
    const std::string objective = TextOf(ObjectivePanelScript::instance->ObjectiveText);
    if (!objective.empty() && objective != objective_) {
      if (objective_.empty())
        std::printf("level %d: %s (%s)\n", level_, objective.c_str(),
                    GamePlayScript::ToMinuteSeconds(GamePlayScript::currentTime).c_str());
      else
        Event("objective: " + objective);
      std::fflush(stdout);
      objective_ = objective;
    }
  }
  if (over_) return;
  const std::string notice = TextOf(mission.objText);
  if (notice != notice_ && !notice.empty()) Event("notice: " + notice);
  notice_ = notice;
  if (LevelScript::instance && !handedOver_)
    if (const gw::GameObject* second = SecondVehicle(*LevelScript::instance)) {
      handedOver_ = true;
      Event("handed over to " + second->name);
    }
  parking_.Watch(FillOf(mission.filler));
  job_.Watch(FillOf(mission.Stonefiller));
  if (CrateManager::instance && CrateManager::instance->materialCount > crates_)
    Event("crate delivered (" + std::to_string(crates_ = CrateManager::instance->materialCount) + ")");
  if (VehicleManagerScript::instance && VehicleManagerScript::instance->materialCount > vehicles_)
    Event("vehicle delivered (" + std::to_string(vehicles_ = VehicleManagerScript::instance->materialCount) + ")");
  // The coin manager keeps the cash after each collection: a change is one more coin.
  if (CoinManagerScript::cointCount != cash_) {
    if (cash_ >= 0 && GamePlayScript::GameStart) ++coins_;
    cash_ = CoinManagerScript::cointCount;
  }
  if (GamePlayScript::GameStart && GamePlayScript::GameComplete) {
    over_ = true;
    timeLeft_ = GamePlayScript::ToMinuteSeconds(GamePlayScript::currentTime);
    if (Shown(mission.completeImg) || Shown(mission.CompleteDialog))
      result_ = Result::Won;
    else
      result_ = Result::Failed;
    Event(Summary());
  }
}

}  // namespace demo
