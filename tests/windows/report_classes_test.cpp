// The rate classification report's class headings.
#include "session/report_classes.h"

#include <gtest/gtest.h>

namespace pnx {
namespace {

TEST(RateClassReport, AHeadingKeepsEveryDigitOfItsWageRange) {
  struct Case {
    float low, high;
    const char* range;
  };
  // The upper bound is padded to five characters, so 9.35 follows two blanks, while a longer one
  // such as 1000.00 takes the room it needs. 99.995 rounds up to 100.00 and so gains a digit.
  const Case cases[] = {
      {8.5f, 9.35f, "wage range $8.50 -  9.35"},
      {15.1f, 16.8f, "wage range $15.10 - 16.80"},
      {99.995f, 123.456f, "wage range $100.00 - 123.46"},
      {250, 1000, "wage range $250.00 - 1000.00"},
  };
  for (const Case& c : cases) {
    JobTable jobs;
    ClassTable classes;
    jobs(1).title = "TD01 Tool and Die Maker" + std::string(7, ' ');
    jobs(1).employed = 2;
    jobs(1).rateClass = 1;
    // Title and description are both blank-filled to 30 characters; the expected heading has the
    // description's trailing blanks dropped before the colon.
    classes(1).description = "Grade A" + std::string(23, ' ');
    classes(1).minRate = c.low;
    classes(1).maxRate = c.high;
    const ReportTable t = RateClassReport(jobs, classes);
    ASSERT_GE(t.lastRow(), 2);
    EXPECT_EQ(t.rowLabels[1], std::string("!Grade A:  2 employees, ") + c.range);
  }
}

}  // namespace
}  // namespace pnx
