#include "screen/pickgrid.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/keyboard.h"

namespace pnx {
namespace {

constexpr uint8_t kNormal = 0x17, kHigh = 0x71;

// Ten names of three characters in a grid of 3 rows by 2 columns (6 per page).
struct PickGridFixture : ::testing::Test {
  platform::HeadlessConsole console;
  Ui ui;
  std::vector<std::string> names{"pat", "e01", "e02", "e03", "e04", "e05",
                                 "e06", "e07", "e08", "e09", "e10"};
  PickGridLayout layout{kNormal, kHigh, 3, 2, 2, 5, 10};
  PickGridMemory memory;
  void SetUp() override {
    ui.screen.console = &console;
    ClearRect(ui.screen, 1, 1, 25, 80, 0x07);
  }
  // Runs the grid over elements 1..10 from start with the keys, ending on Enter.
  int run(std::initializer_list<int> keys, int start = 1, int keyIn = 0) {
    console.pushKeys(keys);
    console.pushKey(key::Enter);
    int count = 10, key = keyIn;
    PickGrid(ui, names, 1, start, count, key, layout, memory);
    EXPECT_EQ(key, key::Enter);
    return count;
  }
  std::string at(int row, int col) { return ReadScreenText(ui.screen, row, col, 3); }
};

TEST_F(PickGridFixture, LaysOutColumnByColumnWithTheHighlight) {
  EXPECT_EQ(run({}, 2), 2);
  EXPECT_EQ(at(5, 10), "e01");
  EXPECT_EQ(at(7, 10), "e03");
  EXPECT_EQ(at(5, 15), "e04");  // pitch = length + gap
  EXPECT_EQ(at(7, 15), "e06");
  EXPECT_EQ(at(8, 10), "   ");  // nothing below the rows
  EXPECT_EQ(ui.screen.cell(6, 10).attr, kHigh);
  EXPECT_EQ(ui.screen.cell(5, 10).attr, kNormal);
}

TEST_F(PickGridFixture, MovementKeys) {
  struct Case { std::initializer_list<int> keys; int start, ends; };
  const Case cases[] = {
      {{key::Down, key::Down}, 1, 3},
      {{key::Up}, 1, 1},                      // stops at the first
      {{key::Down}, 10, 10},                  // stops at the last
      {{key::Right}, 2, 5},
      {{key::Right, key::Right, key::Right}, 2, 10},  // at most to the last
      {{key::Left}, 8, 5},
      {{key::Left}, 3, 1},                    // first column: element 1
      {{key::Right, key::Right, key::Left, key::Left}, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.keys, c.start), c.ends) << c.start;
}

TEST_F(PickGridFixture, ThePageMovesByOneColumnWhenTheElementLeavesIt) {
  run({key::Right, key::Right});  // element 7: third column
  EXPECT_EQ(at(5, 10), "e04");
  EXPECT_EQ(at(5, 15), "e07");
  EXPECT_EQ(ui.screen.cell(5, 15).attr, kHigh);
  run({key::Right}, 7);            // element 10 alone in the last column
  EXPECT_EQ(at(5, 10), "e07");
  EXPECT_EQ(at(5, 15), "e10");
  EXPECT_EQ(at(6, 15), "   ");     // unused cells are blanked
  EXPECT_EQ(ui.screen.cell(6, 15).attr, kNormal);
  run({key::Up, key::Up, key::Up, key::Up}, 10);  // 10 -> 6: back one column
  EXPECT_EQ(at(5, 10), "e04");
}

TEST_F(PickGridFixture, KeyThreeResumesThePreviousPageAndElement) {
  EXPECT_EQ(run({key::Right, key::Right, key::Down}), 8);
  EXPECT_EQ(run({}, 1, kPickGridResume), 8);
  EXPECT_EQ(at(5, 10), "e04");
  EXPECT_EQ(run({key::Left, key::Left, key::Left}, 1, kPickGridResume), 1);
  EXPECT_EQ(at(5, 10), "e01");  // the page is reset with element 1
}

TEST_F(PickGridFixture, OtherKeysEndTheCallWithTheirCode) {
  console.pushKeys({key::Down, key::F1});
  int count = 10, key = 0;
  PickGrid(ui, names, 1, 1, count, key, layout, memory);
  EXPECT_EQ(key, key::F1);
  EXPECT_EQ(count, 2);
}

TEST_F(PickGridFixture, AnEmptyListOnlyReadsTheEndingKey) {
  console.pushKeys({key::Down, 'x'});
  int count = 0, key = 0;
  PickGrid(ui, names, 1, 1, count, key, layout, memory);
  EXPECT_EQ(key, 'x');
  EXPECT_EQ(count, 0);
  EXPECT_EQ(at(5, 10), "   ");
}

}  // namespace
}  // namespace pnx
