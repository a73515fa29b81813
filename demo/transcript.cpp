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
  const size_t seenLog = seenLog_;  // the run goes on: lines of the levels before stay read
  *this = Transcript();
  seenLog_ = seenLog;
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
  // Until the new mission's controller has started, the class-wide state is the last mission's.
  if (!started_ && GamePlayScript::GameComplete) return;
  started_ = true;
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
  CountCoins();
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
  if (GamePlayScript::GameStart && GamePlayScript::GameComplete) {
    over_ = true;
    timeLeft_ = GamePlayScript::ToMinuteSeconds(GamePlayScript::currentTime);
    if (Shown(mission.completeImg) || Shown(mission.CompleteDialog))
      result_ = Result::Won;
    else
      result_ = Result::Failed;
  }
}

// The coin manager keeps the cash after each pick-up (one coin is one cash): it rises by the coins
// picked up since the last look, unless a win's reward came in between, when it shows one. Coins
// the machine rolls over after the win count too: the player keeps them.
void Transcript::CountCoins() {
  const int cash = CoinManagerScript::cointCount;
  if (cash == cash_) return;
  if (cash_ >= 0) {
    const int rise = cash - cash_;
    coins_ += rise >= 1 && rise <= kMostCoinsAtOnce ? rise : 1;
  }
  cash_ = cash;
}

}  // namespace demo
