// The parameter editor from the Setup menu of the whole program: its panel,
// its keys, edits in memory, the save of the three parameter files, and the
// configuration and Debug parameters acted on after "Miscellaneous".
#include "windows/parameter_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/bytes.h"
#include "screen/status.h"
#include "support/program_harness.h"
#include "formats/parameter_file.h"

namespace pnx {
namespace {

using testing::KeyCode;
using testing::ProgramHarness;
using testing::ScreenView;

constexpr int kTaxGroup = 5;
// The Setup menu's keys: the area, then the group's entry.
constexpr int kSetupArea = '6';
constexpr int kTaxRatesEntry = '5', kMiscellaneousEntry = '6', kSaveEntry = '8';
// The editor waits for its first key as the run's third wait.
constexpr int kFirstEditorWait = 3;

const ParameterLayout kTaxLayout = LayOutParameters(5, 13, -1);

// The picture's "." sits 6 cells into the value's field: a cell of the number.
uint8_t valueAttr(const ScreenView& screen, const ParameterLayout& at, int k) {
  return screen.attr(at.rowOf(k), at.valueColumn + 6);
}

// Which parameter is highlighted, 0 when none or more than one.
int highlighted(const ScreenView& screen, const ParameterLayout& at, int count, uint8_t highlight) {
  int found = 0;
  for (int k = 1; k <= count; ++k)
    if (valueAttr(screen, at, k) == highlight) found = found == 0 ? k : -1;
  return found < 0 ? 0 : found;
}

ProgramHarness& openTaxRates(ProgramHarness& h) { return h.keys({kSetupArea, kTaxRatesEntry}); }

TEST(ParameterLayout, RowsAndPanelFollowTheGroupSize) {
  struct Case {
    int count, spacing;
    int firstRow, rowSpacing, top, bottom;
  };
  const Case cases[] = {
      {5, -1, 8, 3, 5, 21},   // 16 rows shared by 5
      {6, -1, 8, 2, 5, 19},
      {13, -1, 8, 1, 5, 21},
      {16, -1, 7, 1, 4, 23},  // more than 15 start a row higher
      {30, -1, 7, 1, 4, 37},  // never less than a row apart
      {4, 2, 8, 2, 5, 15},    // a spacing of the caller's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const ParameterLayout at = LayOutParameters(c.count, 13, c.spacing);
    EXPECT_EQ(at.firstRow, c.firstRow);
    EXPECT_EQ(at.spacing, c.rowSpacing);
    EXPECT_EQ(at.top, c.top);
    EXPECT_EQ(at.bottom, c.bottom);
    EXPECT_EQ(at.lineColumn, 64);
    EXPECT_EQ(at.valueColumn, 66);
    EXPECT_EQ(at.labelWidth, 59);
  }
}

TEST(ParameterEditor, ShowsTheGroupInAFramedPanelWithTheFirstValueHighlighted) {
  ProgramHarness h;
  openTaxRates(h);
  h.run();
  const ScreenView shown = h.screenAtKey(kFirstEditorWait);
  const Ui& ui = h.program().ui;
  const ParameterGroupInfo& group = ParameterGroup(kTaxGroup);
  EXPECT_EQ(shown.find(std::string(group.title)), (testing::ScreenPlace{6, 6})) << shown.screenText();
  for (int k = 1; k <= group.count; ++k)
    EXPECT_EQ(shown.find(std::string(group.labels[static_cast<std::size_t>(k - 1)])),
              (testing::ScreenPlace{kTaxLayout.rowOf(k), 4}));
  // The kit's corporate tax rate in the picture "  ####.###   " from column 66.
  EXPECT_EQ(shown.row(8).substr(65, 13), "     0.340   ");
  struct Glyph {
    int row, col;
    uint8_t ch;
  };
  for (const Glyph& g : {Glyph{5, 2, 218}, {5, 64, 194}, {5, 79, 191}, {6, 64, 179}, {7, 2, 198},
                         {7, 40, 205}, {7, 64, 216}, {7, 79, 181}, {21, 2, 192}, {21, 64, 193},
                         {21, 79, 217}}) {
    SCOPED_TRACE(std::to_string(g.row) + "," + std::to_string(g.col));
    EXPECT_EQ(shown.cell(g.row, g.col).ch, g.ch);
  }
  EXPECT_EQ(highlighted(shown, kTaxLayout, 5, ui.colours.reverse), 1);
  EXPECT_EQ(valueAttr(shown, kTaxLayout, 2), ui.colours.normal);
  EXPECT_EQ(shown.row(25), StatusText(msg::ParameterEditor));
  // Esc puts back what the panel covered: the Setup menu again.
  EXPECT_EQ(h.screenAtKey(kFirstEditorWait + 1).screenText(), h.screenAtKey(2).screenText());
}

TEST(ParameterEditor, KeysMoveTheHighlightAroundTheGroup) {
  struct Case {
    std::initializer_list<KeyCode> keys;
    int expected;
  };
  const Case cases[] = {
      {{key::Down}, 2},  {{key::Right}, 2}, {{key::Tab}, 2},   {{key::Enter}, 2},
      {{key::Up}, 5},    {{key::Left}, 5},  {{key::ShiftTab}, 5},
      {{key::End}, 5},   {{key::PgDn}, 5},  {{key::End, key::Home}, 1}, {{key::End, key::PgUp}, 1},
      {{key::End, key::Down}, 1},  // after the last, the first
      {{key::Down, key::Down, key::Up}, 2},
      {{'x', key::F1, key::Del}, 1},  // ignored
  };
  for (const Case& c : cases) {
    ProgramHarness h;
    openTaxRates(h).keys(c.keys);
    h.run();
    const int wait = kFirstEditorWait + static_cast<int>(c.keys.size());
    SCOPED_TRACE(::testing::PrintToString(std::vector<KeyCode>(c.keys)));
    EXPECT_EQ(highlighted(h.screenAtKey(wait), kTaxLayout, 5, h.program().ui.colours.reverse), c.expected)
        << h.screenAtKey(wait).screenText();
  }
}

TEST(ParameterEditor, EditsChangeTheValueInMemoryOnly) {
  struct Case {
    const char* name;
    std::initializer_list<KeyCode> keys;  // on "Federal Withholding", 0.15 in the kit
    float expected;
  };
  const Case cases[] = {
      {"a typed digit starts a new value", {'1', key::Enter}, 1.0f},
      {"typing goes on after the first character", {'0', '.', '3', '5', key::Enter}, 0.35f},
      {"a point starts a value", {'.', '5', key::Enter}, 0.5f},
      {"an arrow ends the edit and keeps it", {'1', key::Down}, 1.0f},
      {"F2 edits the value's own text", {key::F2, key::AltC, '.', '7', key::Enter}, 0.7f},
      // A tax rate is from 0 to 1: a value outside is told, a key struck, the old one kept.
      {"a value outside the parameter's bounds is not kept", {'2', key::Enter, 'x'}, 0.15f},
      {"nor a negative one", {'-', '1', '.', '5', key::Enter, 'x'}, 0.15f},
      {"F2 then Enter keeps the value", {key::F2, key::Enter}, 0.15f},
      {"F2 then Esc keeps the value", {key::F2, key::Esc}, 0.15f},
      {"Esc after typing keeps the value", {'9', '9', key::Esc}, 0.15f},
      {"a text that is no number gives 0", {'$', '5', key::Enter}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    const Bytes before = h.folder().read(kParameterFile);
    openTaxRates(h).keys({key::Down}).keys(c.keys).keys({key::F1});
    h.run();
    EXPECT_FLOAT_EQ(h.program().vars.params(kTaxGroup, 2), c.expected);
    EXPECT_FLOAT_EQ(h.program().vars.params(kTaxGroup, 1), 0.34f);
    // The edit leaves the highlight where it was, the value shown in it.
    const ScreenView after = h.screenAtKey(kFirstEditorWait + 1 + static_cast<int>(c.keys.size()));
    EXPECT_EQ(highlighted(after, kTaxLayout, 5, h.program().ui.colours.reverse), 2) << after.screenText();
    EXPECT_EQ(h.folder().read(kParameterFile), before);
  }
}

TEST(ParameterEditor, AValueOutsideItsBoundsIsToldWithTheBounds) {
  ProgramHarness h;
  openTaxRates(h).keys({key::Down, '2', key::Enter, 'x'});
  h.run();
  bool told = false;
  for (int k = kFirstEditorWait; k <= h.keyWaits(); ++k)
    told = told || (h.screenAtKey(k).shows("must be from 0 to 1") && h.screenAtKey(k).shows("is not kept"));
  EXPECT_TRUE(told);
}

TEST(ParameterEditor, ATypedCharacterIsEditedInTheValueField) {
  ProgramHarness h;
  openTaxRates(h).keys({'2', '5'});
  h.run();
  const ScreenView editing = h.screenAtKey(kFirstEditorWait + 2);
  EXPECT_EQ(editing.row(8).substr(65, 13), "25           ") << editing.screenText();
  EXPECT_EQ(editing.attr(8, 66), h.program().ui.colours.reverse);
  // F2: the value's shortest text right-aligned in 11 cells.
  ProgramHarness f2;
  openTaxRates(f2).keys({key::F2});
  f2.run();
  EXPECT_EQ(f2.screenAtKey(kFirstEditorWait + 1).row(8).substr(65, 13), "        .34  ");
}

// Bytes 236-239 hold the configuration, which differs from file to file.
void expectSameOutsideConfiguration(const Bytes& a, const Bytes& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t at = 0; at < a.size(); ++at)
    if (at < kConfigurationOffset || at >= kConfigurationOffset + 4) {
      EXPECT_EQ(a[at], b[at]) << "byte " << at;
    }
}

TEST(ParameterEditor, SaveParametersWritesTheEditedValueIntoAllThreeFiles) {
  ProgramHarness h;
  const Bytes before = h.folder().read(kParameterFile);
  openTaxRates(h).keys({'.', '2', '5', key::Enter, key::Esc, kSaveEntry});
  h.run();
  const Bytes instructor = h.folder().read(kParameterFile);
  const Bytes management = h.folder().read(kManagementParameterFile);
  const Bytes unions = h.folder().read(kUnionParameterFile);
  ASSERT_EQ(instructor.size(), kParameterRecordSize);
  EXPECT_FLOAT_EQ(getF32(instructor.data() + ParameterOffset(kTaxGroup, 1)), 0.25f);
  expectSameOutsideConfiguration(instructor, management);
  expectSameOutsideConfiguration(instructor, unions);
  EXPECT_FLOAT_EQ(getF32(instructor.data() + kConfigurationOffset), 0.0f);
  EXPECT_FLOAT_EQ(getF32(management.data() + kConfigurationOffset), 1.0f);
  EXPECT_FLOAT_EQ(getF32(unions.data() + kConfigurationOffset), 2.0f);
  // Every other byte of the instructor's file is as it was.
  for (std::size_t at = 0; at < before.size(); ++at)
    if (at < ParameterOffset(kTaxGroup, 1) || at >= ParameterOffset(kTaxGroup, 1) + 4) {
      EXPECT_EQ(instructor[at], before[at]) << "byte " << at;
    }
}

// Miscellaneous: End is parameter 13, so Up n times reaches 13 - n. The
// number of keys given, so the wait after them is that number plus one.
int editMiscellaneous(ProgramHarness& h, int parameter, char value) {
  h.keys({kSetupArea, kMiscellaneousEntry, key::End});
  int given = 3;
  for (int k = 13; k > parameter; --k, ++given) h.keys({key::Up});
  h.keys({value, key::Enter, key::Esc});
  return given + 3;
}

TEST(ParameterEditor, ANewConfigurationRebuildsTheMenusForIt) {
  ProgramHarness h;
  const int given = editMiscellaneous(h, kConfigurationParameter, '2');
  h.run();
  const ScreenView panel = h.screenAtKey(given + 1);
  EXPECT_TRUE(panel.shows("*** PNX 2.2 U ***")) << panel.screenText();
  EXPECT_FALSE(panel.shows("Management Options"));
  EXPECT_FALSE(panel.shows("Setup PNX")) << panel.screenText();
  EXPECT_EQ(h.program().menus.configuration, 2);
  // Not saved: the reload brought back the configuration on disk.
  EXPECT_EQ(h.program().config.configuration, 0);
}

TEST(ParameterEditor, TheSameConfigurationKeepsTheSetupMenu) {
  ProgramHarness h;
  const int given = editMiscellaneous(h, kConfigurationParameter, '0');
  h.run();
  const ScreenView after = h.screenAtKey(given + 1);
  EXPECT_TRUE(after.shows("Save Parameters")) << after.screenText();
  EXPECT_EQ(h.program().menus.configuration, 0);
}

TEST(ParameterEditor, TheDebugParameterTurnsTheStageDumpsOnAndOff) {
  struct Case {
    const char* commandLine;
    char debug;
    bool dx, dxi;
  };
  const Case cases[] = {{"/NL", '1', true, false}, {"/NL /DX /DXI", '0', false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    ProgramHarness h({.commandLine = c.commandLine});
    editMiscellaneous(h, kDebugParameter, c.debug);
    h.run();
    EXPECT_EQ(h.program().ui.switches.dx, c.dx);
    EXPECT_EQ(h.program().ui.switches.dxi, c.dxi);
  }
}

TEST(ParameterEditor, TeamConfigurationsNeverReachTheInstructorTools) {
  for (int configuration : {1, 2}) {
    SCOPED_TRACE(configuration);
    ProgramHarness h({.configuration = configuration});
    int toolCalls = 0;
    WindowHooks& w = h.program().windows;
    w.parameterEditor = [&](Program&, int) { ++toolCalls; };
    w.baseWageUpdate = [&](Program&) { ++toolCalls; return 0.0f; };
    h.keys({kSetupArea, '6', '7', key::End, key::Enter, '6', '7'});
    h.run();
    EXPECT_FALSE(h.screenAtKey(1).shows("Setup PNX")) << h.screenAtKey(1).screenText();
    EXPECT_EQ(toolCalls, 0);
  }
}

}  // namespace
}  // namespace pnx
