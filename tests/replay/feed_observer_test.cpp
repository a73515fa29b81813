// The input module's side of recording: the observer sees outside feeds in order and none the
// game makes during a frame; while replaying, outside feeds are dropped and Replay's go through.
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace gw {
namespace {

class FeedObserver : public testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    Input::Install();
    Input::SetFeedObserver([this](FedInput& in) { seen_.push_back(in.kind == FedInput::Kind::Key ? in.key : "*"); });
  }
  void TearDown() override {
    Input::SetFeedObserver({});
    if (listener_) Input::RemovePointerListener(listener_);
  }
  std::vector<std::string> seen_;
  int listener_ = 0;
};

TEST_F(FeedObserver, SeesOutsideFeedsInOrderAndNotTheGamesOwn) {
  // The game's own feed: a key pressed while the frame latches a touch.
  listener_ = Input::AddPointerListener([](const PointerEvent& e) {
    if (e.action == PointerAction::Down) Input::SetKey("g", true);
  });
  Input::SetKey("a", true);
  Input::TouchDown(1, Vec2(10, 10));
  Input::LetGo();
  App::Frame(1.0f / 60);
  EXPECT_EQ(seen_, (std::vector<std::string>{"a", "*", "*"}));
  App::Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetKey("g"));
}

TEST_F(FeedObserver, AReplayDropsOutsideFeedsAndPlaysItsOwn) {
  Input::SetReplaying(true);
  Input::SetKey("a", true);
  Input::Replay({FedInput::Kind::Key, "b", 0, true});
  App::Frame(1.0f / 60);
  EXPECT_FALSE(Input::GetKey("a"));
  EXPECT_TRUE(Input::GetKey("b"));
  EXPECT_TRUE(seen_.empty());
  Input::Replay({FedInput::Kind::LetGo});
  App::Frame(1.0f / 60);
  EXPECT_FALSE(Input::GetKey("b"));
}

}  // namespace
}  // namespace gw
