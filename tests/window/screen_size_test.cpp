// One screen size for the canvases and the cameras: --size headless, the window's drawable
// size windowed, and its resizes, all through core's Screen.
#include <fstream>

#include "tests/support/temp_store.h"
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

class RunScreen : public ::testing::Test {
 public:
  void SetUp() override {
    previousContent_ = ContentRoot();
    std::filesystem::create_directories(temp_.path() / "content" / "scenes");
    std::ofstream(temp_.path() / "content" / "build.json") << R"(["Start"])";
    std::ofstream(temp_.path() / "content" / "scenes" / "Start.json") << R"({"scene": "Start", "objects": []})";
    options_.contentDir = (temp_.path() / "content").string();
    options_.dataDir = (temp_.path() / "data").string();
    options_.screenWidth = 960;
    options_.screenHeight = 540;
    SetLogEcho(false);  // the bare content has no fonts: one error line, and the fallback
  }
  void TearDown() override {
    SetLogEcho(true);
    SetContentRoot(previousContent_);
    App::Reset();
  }
  // The sizes the canvases and the cameras see in the first frame of a run.
  std::vector<Vec2> SizesSeen() {
    std::vector<Vec2> seen;
    options_.driver = [&](const FrameStepper& step) {
      step();
      seen = {Screen::Size(), Screen::Size(), Screen::Size()};
      return kExitOk;
    };
    EXPECT_EQ(RunApp(options_), kExitOk);
    return seen;
  }

  test::TempDir temp_{"gw-screen"};
  std::filesystem::path previousContent_;
  RunOptions options_;
};

TEST_F(RunScreen, HeadlessRunsUseTheGivenSize) {
  options_.headless = true;
  const Vec2 size(960, 540);
  EXPECT_EQ(SizesSeen(), std::vector<Vec2>({size, size, size}));
  App::Reset();
  EXPECT_EQ(Screen::Size(), Vec2(Screen::kDefaultWidth, Screen::kDefaultHeight)) << "a new run starts at the default";
}

TEST_F(RunScreen, AWindowOpensAtTheGivenSize) {
  const Vec2 size(960, 540);
  EXPECT_EQ(SizesSeen(), std::vector<Vec2>({size, size, size}));
}

TEST(ScreenSize, OneValueForCanvasesAndCameras) {
  App::Reset();
  EXPECT_EQ(Screen::Size(), Vec2(1280, 720));
  Screen::SetSize(800, 600);
  EXPECT_EQ(Screen::Size(), Vec2(800, 600));
  Screen::SetSize(640, 480);
  EXPECT_EQ(Screen::Size(), Vec2(640, 480));
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::Size(), Vec2(1, 1)) << "sides below one pixel count as one";
  App::Reset();
}

}  // namespace
}  // namespace gw::testing
