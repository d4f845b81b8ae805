// A member's view as a report: the pay stub of one job and pay period under
// each proposal, year by year, each proposal after the first followed by its
// difference from the first, and a sentence on the net pay of each.
#pragma once

#include <string>
#include <vector>

#include "formats/report_pages.h"
#include "session/member_view.h"

namespace pnx {

// At most this many proposals fit across the report's 80 columns.
constexpr std::size_t kMemberViewColumns = 3;

// `stubs` holds at least one pay stub; those past kMemberViewColumns are
// left out and named in the footnote.
ReportTable MemberViewReport(const std::vector<MemberPaystub>& stubs, const std::string& selectionName,
                             int payPeriod);

}  // namespace pnx
