// The job classification editor: the 24 wage rate classes, where a class's
// description and year-0 wage range are changed or the class retired, and
// the 50 jobs, where a job moves to another rate class. It works on the
// model's job and class tables in memory; saving them is the files' part.
#pragma once

#include <string>
#include <vector>

#include "model/class_recount.h"
#include "model/records.h"
#include "screen/ui.h"

namespace pnx {

namespace classview {
constexpr int Classes = 1, Jobs = 2;
}

// The grid's elements, each with one blank before and after it: "Rate Class
// 01" .. "Rate Class 24" (blanks for a class without employees), or the
// first 23 characters of each job's title. Element k is at index k - 1.
std::vector<std::string> ClassGridTexts(const ClassTable& classes);
std::vector<std::string> JobGridTexts(const JobTable& jobs);

// "Job #'s Assigned: " and the job numbers separated by commas; just "Job
// #'s Assigned" when there are none.
std::string AssignedJobsText(const std::vector<int>& jobs);

// "$" + minimum + " - " + maximum, each rate as "##.##".
std::string WageRangeText(const RateClass& rc);

// Rows 4 and 5 of the panel for the class just recounted, and for a job.
void ShowClassDetail(Ui& ui, const RateClass& rc, const ClassRecount& recount);
void ShowJobDetail(Ui& ui, const JobRecord& job, const ClassTable& classes);

// Edits the description and the two rates in place on row 4; Esc in any
// field keeps the class as it was. True when the edit was stored.
bool EditClass(Ui& ui, RateClass& rc);
// Marks the class unused and clears its rates; its jobs stay assigned.
void RetireClass(RateClass& rc);
// What the editor tells after a class is retired with jobs in it ("Rate
// Class 02 is retired with jobs 3 ..., 4 ... still in it: they are paid $0
// until moved to another class."); empty when no job is in it.
std::string JobsLeftInRetiredClass(const JobTable& jobs, int rateClass);
// Asks on row 5 for the job's new class until it is 1..24; Esc keeps the
// old one. True when a class was stored.
bool MoveJob(Ui& ui, JobRecord& job);

// A class number as typed: digits only, 1..24; 0 for anything else.
int ClassNumberOf(const std::string& text);

struct ClassEditorContext {
  Ui& ui;
  JobTable& jobs;
  ClassTable& classes;
};

// Runs view 1 (classes) or 2 (jobs) until Esc in the grid; other views
// return at once. The screen under the panel comes back when it closes.
void EditJobClassification(ClassEditorContext& context, int view);

}  // namespace pnx
