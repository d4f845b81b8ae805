// The base-wage update: every rate class of CLASS.REC rebuilt on disk from
// its reference multiples in WBase.rec at a new wage scale, raised or lowered
// by the percentage the instructor enters. The classes in memory stay as they
// are; the new rates count from the next start of the program.
#pragma once

#include <optional>
#include <string>

#include "core/failure.h"
#include "model/records.h"
#include "platform/dosfiles.h"
#include "screen/ui.h"

namespace pnx {

constexpr const char* kWageBaseFile = "WBase.rec";

// nearest(x * 100) / 100, halves to the even cent.
float RoundToCents(float x);

// The range the classes' rates span: the largest maxRate (0 when none is
// larger) and the smallest minRate above 0 (100 when none is below 100).
struct WageRange {
  float minv = 100, maxv = 0;
};
WageRange CurrentWageRange(const ClassTable& classes);

// The scale the rates stand at, maxv / W0 to hundredths, and the scale after
// a change p (a fraction: 0.05 is +5 %).
float CurrentScale(float maxv, float w0);
float ScaleAfterChange(float p, float scale);
// Why a new scale cannot be the I/S Adjustment Multiplier (outside its
// bounds), empty when it can; 0 (which keeps the multiplier) always can.
std::string ScaleFault(float newScale);

// The range a change p would give, to cents.
WageRange ChangedRange(const WageRange& range, float p);

// The change text: a number, the sign allowed, -1 to 1. nullopt for anything
// else.
std::optional<float> ChangeFromText(const std::string& text);

// What the update reads: WBase.rec's reference multiples and CLASS.REC's 24
// classes. A missing or short file, or a reference wage that is not
// positive, fails with a message naming the file; nothing is kept then.
struct BaseWageData {
  WageBase wageBase;
  float w0 = 0;  // the reference wage, in single precision
  ClassTable classes;
};
Failure ReadBaseWageData(BaseWageData& data);

// Each class's minRate and maxRate become its multiples x W0 x scale, to
// cents; every other field stays. Fails, changing nothing, when a rate
// would not fit a float.
Failure RebuildClassRates(ClassTable& classes, const WageBase& wageBase, float scale);

// The classes rebuilt at `scale` and CLASS.REC written whole, keeping every
// byte the rates do not hold. On failure the file stays as it was.
Failure WriteRebuiltClasses(const BaseWageData& data, float scale);

// The whole operation from its warning box: the new scale when a change was
// accepted and written (0 for a change of -100 %), 0 when nothing was.
float UpdateBaseWages(Ui& ui);

}  // namespace pnx
