// The countdown's text: minutes unpadded, seconds with two digits after " : ", the seconds
// truncated toward zero, and values no int can hold.
#include <gtest/gtest.h>

#include "mission/game_play_script.h"

namespace {

TEST(MissionTimeFormat, Table) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {600, "10 : 00"},  {65.7f, "1 : 05"},  {9.5f, "0 : 09"},    {0, "0 : 00"},
      {0.99f, "0 : 00"}, {-0.99f, "0 : 00"}, {59.999f, "0 : 59"}, {60, "1 : 00"},
      {70, "1 : 10"},    {3599, "59 : 59"},  {6000, "100 : 00"},  {655, "10 : 55"},
  };
  for (const Case& c : cases) EXPECT_EQ(GamePlayScript::ToMinuteSeconds(c.seconds), c.text) << c.seconds;
}

TEST(MissionTimeFormat, ValuesBeyondAnIntDoNotOverflow) {
  EXPECT_EQ(GamePlayScript::ToMinuteSeconds(std::nanf("")), "0 : 00");
  EXPECT_EQ(GamePlayScript::ToMinuteSeconds(1e30f), GamePlayScript::ToMinuteSeconds(2147483647.0f));
}

}  // namespace
