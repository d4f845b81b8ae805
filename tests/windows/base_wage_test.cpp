// The base-wage update: its arithmetic on hand-made classes, and the whole
// operation from the Setup menu of the program on a copy of the sample kit,
// checked by the bytes of CLASS.REC and PNX.PRM it leaves.
#include "windows/base_wage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>

#include "core/bytes.h"
#include "core/numbers.h"
#include "formats/company_files.h"
#include "support/program_harness.h"
#include "session/data_load.h"
#include "formats/parameter_file.h"

namespace pnx {
namespace {

using ::testing::HasSubstr;
using testing::KeyCode;
using testing::ProgramHarness;
using testing::ScreenView;

// Two neighbouring 4-byte floats, so bytes 38 to 45 of a record are the ones the update may
// change.
constexpr std::size_t kMinRateOffset = 38, kMaxRateOffset = 42;  // within a class record
constexpr int kMultiplierParameter = 12;

// Fills classes from number 1 upwards in list order; the classes after the last pair keep the
// defaults of ClassTable. The list must not be longer than the table.
ClassTable classesWithRates(std::initializer_list<std::pair<float, float>> rates) {
  ClassTable classes;
  int c = 1;
  for (auto [lo, hi] : rates) {
    classes(c).minRate = lo;
    classes(c).maxRate = hi;
    ++c;
  }
  return classes;
}

TEST(BaseWageArithmetic, RangeSkipsZeroMinimaAndStartsAtAHundred) {
  struct Case {
    const char* name;
    ClassTable classes;
    float minv, maxv;
  };
  // The zero minimum in the first case is passed over, yet its maximum of 20 still counts. The
  // minimum search starts at 100, so a lone class paying 150 to 200 is reported as 100 to 200.
  const Case cases[] = {
      {"smallest positive minimum, largest maximum", classesWithRates({{8, 12}, {0, 20}, {9.5f, 14}}), 8, 20},
      {"no class with a positive minimum", classesWithRates({{0, 5}, {0, 7}}), 100, 7},
      {"minima all above 100", classesWithRates({{150, 200}}), 100, 200},
      {"every class empty", ClassTable{}, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WageRange range = CurrentWageRange(c.classes);
    EXPECT_FLOAT_EQ(range.minv, c.minv);
    EXPECT_FLOAT_EQ(range.maxv, c.maxv);
  }
}

TEST(BaseWageArithmetic, ScalesAndRangesRoundToHundredths) {
  // The scale is the top rate divided by the reference wage, 16.8 / 12 = 1.4. A change multiplies
  // it by one plus the change: 2 x 1.05 = 2.1, and -1 brings it to 0.
  EXPECT_FLOAT_EQ(CurrentScale(20, 10), 2.0f);
  EXPECT_FLOAT_EQ(CurrentScale(16.8f, 12), 1.4f);
  EXPECT_FLOAT_EQ(CurrentScale(20, 0), 0.0f);  // no reference wage: no divide
  EXPECT_FLOAT_EQ(ScaleAfterChange(0.05f, 2), 2.1f);
  EXPECT_FLOAT_EQ(ScaleAfterChange(0, 2), 2.0f);
  EXPECT_FLOAT_EQ(ScaleAfterChange(-1, 2), 0.0f);
  // 6.9 x 1.05 is 7.245 and is expected as 7.24, not 7.25; 16.8 x 1.05 is 17.64 without rounding.
  const WageRange changed = ChangedRange({6.9f, 16.8f}, 0.05f);
  EXPECT_FLOAT_EQ(changed.minv, 7.24f);
  EXPECT_FLOAT_EQ(changed.maxv, 17.64f);
  // Halves go to the even cent.
  EXPECT_FLOAT_EQ(RoundToCents(0.125f), 0.12f);
  // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 cents goes down to 12 and
  // 37.5 cents goes up to 38.
  EXPECT_FLOAT_EQ(RoundToCents(0.375f), 0.38f);
  EXPECT_FLOAT_EQ(RoundToCents(-0.125f), -0.12f);
}

// The new scale becomes the I/S Adjustment Multiplier: one the parameter
// file could not hold is told before anything is written.
TEST(BaseWageArithmetic, ANewScaleMustBeOneTheMultiplierCanHold) {
  struct Case { float scale; const char* told; };
  const Case cases[] = {
      {1.4f, ""}, {0.1f, ""}, {10, ""},
      {0, ""},  // keeps the multiplier as it was
      {0.05f, "The I/S Adjustment Multiplier would be .05, outside .1 to 10"},
      {10.5f, "The I/S Adjustment Multiplier would be 10.5, outside .1 to 10"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleFault(c.scale), c.told) << c.scale;
}

TEST(BaseWageArithmetic, ChangeTextMustBeANumberFromMinusOneToOne) {
  struct Case {
    const char* text;
    std::optional<float> change;
  };
  // Both limits belong to the range and blanks around the number are dropped. Fractions, a
  // trailing minus and a lone sign or point give no value, which the caller can tell from a change
  // of 0.
  const Case cases[] = {
      {"0.05", 0.05f}, {" .5 ", 0.5f}, {"1", 1.0f}, {"-1", -1.0f}, {"0", 0.0f},
      {"1.5", std::nullopt}, {"-2", std::nullopt}, {"1.01", std::nullopt},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1/2", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt}, {"5-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Compares floats exactly, so the text has to become the very float the literal does.
    EXPECT_EQ(ChangeFromText(c.text), c.change);
  }
}

TEST(BaseWageArithmetic, EveryClassIsRebuiltFromItsMultiplesAndKeepsItsOtherFields) {
  // Slot 0 holds the reference wage, slots 1 to 24 the minimum multiples of the classes, and slots
  // 26 to 49 the maximum multiples, 25 further on.
  WageBase wb;
  wb.d[0] = 10;
  for (int c = 1; c <= kClasses; ++c) {
    wb.d[static_cast<std::size_t>(c)] = 0.5 + c / 100.0;
    wb.d[static_cast<std::size_t>(c) + 25] = 1.0 + c / 100.0;
  }
  ClassTable classes = classesWithRates({{1, 2}, {3, 4}});
  classes(2).description = std::string("Edited by hand") + std::string(16, ' ');
  classes(2).employees = 7;
  classes(2).minRate1 = 3.5f;
  ASSERT_TRUE(RebuildClassRates(classes, wb, 2.1f).ok);
  for (int c = 1; c <= kClasses; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FLOAT_EQ(classes(c).minRate, RoundToCents(f32((0.5 + c / 100.0) * 10 * 2.1f)));
    EXPECT_FLOAT_EQ(classes(c).maxRate, RoundToCents(f32((1.0 + c / 100.0) * 10 * 2.1f)));
  }
  // A fixed figure beside the loop's formula, so a mistake made in both the formula and the code
  // would still show here.
  EXPECT_FLOAT_EQ(classes(2).minRate, 10.92f);  // 0.52 x 10 x 2.1
  EXPECT_EQ(classes(2).description.substr(0, 14), "Edited by hand");
  EXPECT_EQ(classes(2).employees, 7);
  EXPECT_FLOAT_EQ(classes(2).minRate1, 3.5f);

  ASSERT_TRUE(RebuildClassRates(classes, wb, 0).ok);  // a change of -100 %: every class retired
  for (int c = 1; c <= kClasses; ++c) EXPECT_EQ(classes(c).maxRate, 0.0f);

  const ClassTable before = classes;
  // Slot 30 is the maximum multiple of class 5 (30 - 25), which is why the refusal must name that
  // class.
  wb.d[30] = 1e300;  // a rate no float holds
  const Failure refused = RebuildClassRates(classes, wb, 1);
  EXPECT_FALSE(refused.ok);
  EXPECT_THAT(refused.text(), HasSubstr("class 5"));
  // Comparing the encoded files covers classes 1 to 4 too: they come before the bad one and have
  // usable rates, yet must not have been changed when the call refuses.
  EXPECT_EQ(EncodeClassesFile(classes), EncodeClassesFile(before));
}

// --- the whole program -------------------------------------------------------------

constexpr int kSetupArea = '6', kWageChangesEntry = '7';
// Stands for a key other than Esc, which would cancel at the warning.
constexpr int kAnyKey = ' ';
// The warning box waits as the run's third wait, the entry field the fourth.
constexpr int kWarningWait = 3, kEntryWait = 4;

// The three keys answer waits 1 to 3, so whatever is queued next goes to the entry field at wait
// 4. Nothing happens until run().
ProgramHarness& openUpdate(ProgramHarness& h) { return h.keys({kSetupArea, kWageChangesEntry, kAnyKey}); }

// The Enter added here ends the entry field; the keys in then start at the accept prompt.
// Returning the harness lets a second entry be nested around the first.
ProgramHarness& enter(ProgramHarness& h, std::string_view change, std::initializer_list<KeyCode> then) {
  h.type(change);
  return h.keys({key::Enter}).keys(then);
}

float floatAt(const Bytes& data, std::size_t at) { return getF32(data.data() + at); }

// Classes count from 1 and records from 0: with 54-byte records class 3 starts at byte 108.
std::size_t classAt(int c) { return kClassRecordSize * static_cast<std::size_t>(c - 1); }

// CLASS.REC with bytes no decoder looks at made unusual, so a rewrite that
// kept only the fields would show: the record's first two bytes, the year-1
// rates, and bytes past the last record.
Bytes markedClassFile(Bytes image) {
  for (int c = 1; c <= kClasses; ++c) {
    // The mark differs from class to class, 0xA1 for class 1 and 0xB8 for class 24, so records
    // written in the wrong order would show as well.
    image[classAt(c)] = static_cast<uint8_t>(0xA0 + c);
    image[classAt(c) + 1] = 0xFF;
    putF32(image.data() + classAt(c) + 46, -1.25f * static_cast<float>(c));
    putF32(image.data() + classAt(c) + 50, 1e-39f);  // a denormal
  }
  for (uint8_t b : {0x1A, 0x00, 0xE9, 0x7F}) image.push_back(b);
  return image;
}

TEST(BaseWageUpdate, AnAcceptedChangeRewritesEveryClassAndSavesTheMultiplier) {
  ProgramHarness h;
  const Bytes classesBefore = markedClassFile(h.folder().read(kClassFile));
  h.folder().write(kClassFile, classesBefore);
  const Bytes wageBase = h.folder().read(kWageBaseFile);
  openUpdate(h);
  // The Enter in the list accepts the new range and the last key dismisses the closing message.
  enter(h, "0.05", {key::Enter, kAnyKey});
  h.run();

  // The expected rates come from the multiples in WBase.rec, not from the old rates times 1.05,
  // because the update rebuilds the classes from that file.
  const WageBase wb = DecodeWageBase(wageBase.data());
  // The reference wage is narrowed to float before the multiplication; the product is then formed
  // in double and narrowed once before the rounding to cents.
  const float w0 = f32(wb.d[0]);
  const float newScale = 1.47f;  // the kit's 16.80 / 12.00 = 1.40, raised 5 %
  const Bytes after = h.folder().read(kClassFile);
  ASSERT_EQ(after.size(), classesBefore.size());
  for (int c = 1; c <= kClasses; ++c) {
    SCOPED_TRACE(c);
    const std::size_t at = classAt(c);
    EXPECT_FLOAT_EQ(floatAt(after, at + kMinRateOffset),
                    RoundToCents(f32(wb.d[static_cast<std::size_t>(c)] * w0 * newScale)));
    EXPECT_FLOAT_EQ(floatAt(after, at + kMaxRateOffset),
                    RoundToCents(f32(wb.d[static_cast<std::size_t>(c) + 25] * w0 * newScale)));
    // Outside the two rates the record must match byte for byte, including the marks, which would
    // not survive a rewrite from decoded fields.
    for (std::size_t b = 0; b < kClassRecordSize; ++b)
      if (b < kMinRateOffset || b >= kMaxRateOffset + 4) {
        EXPECT_EQ(after[at + b], classesBefore[at + b]) << "byte " << b;
      }
  }
  for (std::size_t b = kClassRecordSize * kClasses; b < after.size(); ++b)
    EXPECT_EQ(after[b], classesBefore[b]) << "byte " << b << " past the records";
  // The kit's top rate, 16.80 at scale 1.40, is now 17.64.
  ClassTable rewritten;
  ASSERT_TRUE(DecodeClassesFile(kClassFile, after, rewritten).ok);
  EXPECT_FLOAT_EQ(CurrentWageRange(rewritten).maxv, 17.64f);

  // The multiplier, saved into all three parameter files.
  for (const char* name : {kParameterFile, kManagementParameterFile, kUnionParameterFile}) {
    SCOPED_TRACE(name);
    EXPECT_FLOAT_EQ(floatAt(h.folder().read(name), ParameterOffset(kMiscGroup, kMultiplierParameter)), newScale);
  }
  // The classes in memory wait for the next start.
  EXPECT_FLOAT_EQ(CurrentWageRange(h.program().model.classes).maxv, 16.8f);

  const ScreenView entry = h.screenAtKey(kEntryWait);
  EXPECT_EQ(entry.find("UPDATE PNX BASE WAGES"), (testing::ScreenPlace{1, 30})) << entry.screenText();
  EXPECT_EQ(entry.find("-----------------------"), (testing::ScreenPlace{2, 29}));
  EXPECT_THAT(entry.row(4), HasSubstr("    Current wages range from 6.9 to 16.8  $ per hour"));
  EXPECT_THAT(entry.row(8), HasSubstr("    Enter % change (-1 = -100%, 1 = +100%): "));
  // The four characters of 0.05 and the Enter use waits 4 to 8. Wait 9 is therefore the accept
  // prompt, 10 the closing message and 11 the Setup menu again.
  const ScreenView choice = h.screenAtKey(kEntryWait + 5);
  EXPECT_THAT(choice.row(10), HasSubstr("    New Range will be 7.24 to 17.64 "));
  EXPECT_THAT(choice.row(12), HasSubstr("    ENTER to accept, ESC to cancel, any other key to revise "));
  const ScreenView done = h.screenAtKey(kEntryWait + 6);
  EXPECT_THAT(done.row(8), HasSubstr("    Wages & related figures updated on disk by 5%"));
  EXPECT_THAT(done.row(10), HasSubstr("Changes will not take effect until you exit & restart PNX"));
  EXPECT_THAT(done.row(12), HasSubstr("===> Strike any key to continue <==="));
  // The screen comes back as it was under the warning.
  EXPECT_EQ(h.screenAtKey(kEntryWait + 7).screenText(), h.screenAtKey(2).screenText());
}

TEST(BaseWageUpdate, AChangeOfNothingStillRebuildsFromTheMultiples) {
  ProgramHarness h;
  // A class edited by hand since the reference file was made.
  Bytes classes = h.folder().read(kClassFile);
  const float reference = floatAt(classes, classAt(3) + kMinRateOffset);
  // Just a minimum is edited, so the top rate stays 16.80 and the scale computed from it stays
  // 1.40. With no change in scale, the rebuild must take the extra 1 away again.
  putF32(classes.data() + classAt(3) + kMinRateOffset, reference + 1);
  h.folder().write(kClassFile, classes);
  openUpdate(h);
  enter(h, "0", {key::Enter, kAnyKey});
  h.run();
  EXPECT_FLOAT_EQ(floatAt(h.folder().read(kClassFile), classAt(3) + kMinRateOffset), reference);
  EXPECT_FLOAT_EQ(h.program().vars.params(kMiscGroup, kMultiplierParameter), 1.4f);
}

TEST(BaseWageUpdate, MinusOneHundredPercentZeroesTheRatesAndKeepsTheMultiplier) {
  ProgramHarness h;
  const Bytes parameters = h.folder().read(kParameterFile);
  openUpdate(h);
  enter(h, "-1", {key::Enter, kAnyKey});
  h.run();
  const Bytes after = h.folder().read(kClassFile);
  for (int c = 1; c <= kClasses; ++c) {
    // Compared exactly: the new scale is 1.40 x (1 - 1) = 0, so no rounding remains.
    EXPECT_EQ(floatAt(after, classAt(c) + kMinRateOffset), 0.0f);
    EXPECT_EQ(floatAt(after, classAt(c) + kMaxRateOffset), 0.0f);
  }
  // The new scale of 0 must not reach the parameter file, although the class rates made from it
  // are written.
  EXPECT_EQ(h.folder().read(kParameterFile), parameters);
}

TEST(BaseWageUpdate, LeavingWithoutAcceptingWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(ProgramHarness&)> keys;
  };
  // The first case leaves out kAnyKey, so Esc meets the warning box itself. In the second, 'r'
  // turns down the range for 0.1 and reopens the field, and the Esc after 0.2 meets the second
  // accept prompt.
  const Case cases[] = {
      {"Esc at the warning", [](ProgramHarness& h) { h.keys({kSetupArea, kWageChangesEntry, key::Esc}); }},
      {"Esc at the accept prompt after a revision",
       [](ProgramHarness& h) { enter(enter(openUpdate(h), "0.1", {'r'}), "0.2", {key::Esc}); }},
      {"Esc in the entry field", [](ProgramHarness& h) { openUpdate(h).keys({'5', key::Esc}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    const std::vector<std::string> files = h.files();
    const Bytes classes = h.folder().read(kClassFile), parameters = h.folder().read(kParameterFile);
    // Starts at -1 so that the 0 expected below also proves the update was called.
    float returned = -1;
    // The copy has to be taken before the member is replaced, or the wrapper would call itself.
    // The wrapper holds references to these locals, so run() must finish within this scope.
    auto update = h.program().windows.baseWageUpdate;
    h.program().windows.baseWageUpdate = [&](Program& p) { return returned = update(p); };
    c.keys(h);
    h.keys({key::F1});  // read by the Setup menu again
    h.run();
    EXPECT_EQ(returned, 0.0f);
    EXPECT_EQ(h.folder().read(kClassFile), classes);
    EXPECT_EQ(h.folder().read(kParameterFile), parameters);
    // The list of files is compared too, so a leftover working file would fail the test.
    EXPECT_EQ(h.files(), files);
  }
  // Esc at the warning: the Setup menu as it was, no screen of the update.
  ProgramHarness h;
  h.keys({kSetupArea, kWageChangesEntry, key::Esc, key::F1});
  h.run();
  EXPECT_TRUE(h.screenAtKey(kWarningWait).shows("Hit ESC to cancel")) << h.screenAtKey(kWarningWait).screenText();
  // Wait 2 is the Setup menu before the update was chosen and wait 4 the same menu reading F1.
  EXPECT_EQ(h.screenAtKey(kWarningWait + 1).screenText(), h.screenAtKey(2).screenText());
}

TEST(BaseWageUpdate, AnEntryOutsideTheRangeOrNotANumberIsAskedForAgain) {
  for (const char* refused : {"1.5", "-2", "x", "1/2"}) {
    SCOPED_TRACE(refused);
    ProgramHarness h;
    openUpdate(h);
    h.type(refused);
    // After the refusal the entry 1 is taken, doubling 6.9 and 16.8 to 13.8 and 33.6, and Esc then
    // leaves at the accept prompt.
    h.keys({key::Enter, '1', key::Enter, key::Esc});
    h.run();
    // The refused characters and their Enter use the waits from 4 on: "1.5" takes 4 to 7, so the
    // prompt is back at wait 8.
    const int promptWait = kEntryWait + static_cast<int>(std::string_view(refused).size()) + 1;
    const ScreenView again = h.screenAtKey(promptWait);
    const std::string prompt = "Enter % change (-1 = -100%, 1 = +100%): ";
    // Skips the four leading blanks and compares the remaining 76 columns, so any character of the
    // refused entry left on the row would fail.
    EXPECT_EQ(again.row(8).substr(4), prompt + std::string(76 - prompt.size(), ' ')) << again.screenText();
    EXPECT_FALSE(again.shows("New Range"));
    // 1 is the largest change taken.
    EXPECT_THAT(h.screenAtKey(promptWait + 2).row(10), HasSubstr("New Range will be 13.8 to 33.6 "));
  }
}

TEST(BaseWageUpdate, UnusableFilesAreReportedAndChangeNothing) {
  // These helpers return functions that run later, inside the update, so they capture their
  // arguments by value.
  auto wageBaseWith = [](double w0) {
    return [w0](testing::TempFolder& folder) {
      Bytes data = folder.read(kWageBaseFile);
      // The reference wage is the first double of the file.
      putF64(data.data(), w0);
      folder.write(kWageBaseFile, data);
    };
  };
  auto shortened = [](const char* name, std::size_t size) {
    return [name, size](testing::TempFolder& folder) {
      Bytes data = folder.read(name);
      data.resize(size);
      folder.write(name, data);
    };
  };
  auto removed = [](const char* name) {
    return [name](testing::TempFolder& folder) { std::filesystem::remove(folder / name); };
  };
  struct Case {
    const char* name;
    std::function<void(testing::TempFolder&)> spoil;
    const char* message;
  };
  // A short WBase.rec is reported in bytes and a short CLASS.REC in records: 54 x 20 bytes are 20
  // whole records.
  const Case cases[] = {
      {"WBase.rec missing", removed(kWageBaseFile), "WBase.rec could not be read: file not found"},
      {"WBase.rec short", shortened(kWageBaseFile, 100), "WBase.rec holds 100 of its 400 bytes"},
      {"reference wage 0", wageBaseWith(0), "WBase.rec: reference wage 0 is outside .01 to 1000"},
      {"reference wage below 0", wageBaseWith(-12), "reference wage -12 is outside"},
      {"CLASS.REC missing", removed(kClassFile), "CLASS.REC could not be read: file not found"},
      {"CLASS.REC short", shortened(kClassFile, 54 * 20), "CLASS.REC holds 20 of its 24 rate class records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    // The files go bad while the program runs: the start-up load needs them.
    auto update = h.program().windows.baseWageUpdate;
    float returned = -1;
    Bytes classesBefore;
    h.program().windows.baseWageUpdate = [&](Program& p) {
      c.spoil(h.folder());
      // Read after the spoiling, so the check below compares with the file as the update found it,
      // not with the kit's.
      classesBefore = h.folder().read(kClassFile);
      return returned = update(p);
    };
    const Bytes parameters = h.folder().read(kParameterFile);
    // The first key dismisses the refusal, which stands at wait 4 where the entry field would be;
    // F1 then goes to the Setup menu.
    openUpdate(h).keys({kAnyKey, key::F1});
    h.run();
    const ScreenView refusal = h.screenAtKey(kEntryWait);
    EXPECT_TRUE(refusal.shows(c.message)) << refusal.screenText();
    EXPECT_TRUE(refusal.shows("The base wages on disk were not changed."));
    EXPECT_TRUE(refusal.shows("===> Strike any key to continue <==="));
    EXPECT_FALSE(refusal.shows("Enter % change"));
    EXPECT_EQ(returned, 0.0f);
    EXPECT_EQ(h.folder().read(kClassFile), classesBefore);
    EXPECT_EQ(h.folder().read(kParameterFile), parameters);
  }
}

}  // namespace
}  // namespace pnx
