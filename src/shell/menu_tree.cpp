#include "shell/menu_tree.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/program.h"
#include "variables/globals.h"

namespace pnx {

namespace {

constexpr int kUnionConfiguration = 2;

// Which configurations see a top entry: the first `lastEntry` entries.
constexpr std::array<int, 3> kTopEntriesSeen = {6, 5, 4};  // instructor, management, union

constexpr std::array<std::string_view, 6> kAreaTexts = {
    "Information & Help", "Contract Proposals", "Assumptions",
    "Reports & Projections", "Management Options", "Setup PNX"};

constexpr std::array<std::string_view, 11> kOutputWindowNames = {
    "Workforce",          "Output & Sales (Units)", "Cost of Layoffs", "Voluntary Severance",
    "Income Summary",     "Annual Labor Costs",     "Employee Paystub", "Benefit Summary",
    "Severance Payments", "Job Select",             "Pay Period Select"};
constexpr int kUnionWindowOffset = 5;

struct ReportEntry { std::string_view text; ReportKind kind; };
constexpr ReportEntry kReports[] = {
    {"Contract Summary", ReportKind::ContractSummary},
    {"Income Statement", ReportKind::IncomeStatement},
    {"Real Net Pay by Job (Slow)", ReportKind::RealNetPayByJob},
    {"Management Options Report", ReportKind::ManagementOptions},
};
constexpr ReportEntry kUnionReports[] = {
    {"Contract Summary", ReportKind::ContractSummary},
    {"Real Net Pay by Job (Slow)", ReportKind::RealNetPayByJob},
};

constexpr std::string_view kContractTexts[] = {
    "Length of Contract", "Wage Changes",     "COLA",           "Gainsharing",
    "Breaks & Holidays",  "Overtime Policy",  "Vacation Policy", "Health Plan",
    "Pension Plan",       "Severance & SUB",  "Job Classification", "<Add New Item>"};
constexpr std::string_view kHelpTexts[] = {"Introduction", "PNX I/O Summary", "Operating PNX",
                                           "Reference"};
constexpr std::string_view kWageUnitTexts[] = {"Percentage \xeb", "Dollar \xeb"};
constexpr std::string_view kJobClassTexts[] = {"Modify Classes", "Assign Jobs", "Save / Retrieve",
                                               "View / Print"};
constexpr std::string_view kAssumptionTexts[] = {"Economic", "Workforce"};
constexpr std::string_view kOptionTexts[] = {
    "Automated Equipment", "Layoffs at Grandville", "Employment at Newton",
    "Voluntary Severance Plan", "Hiring vs. Attrition", "Workweek Scheduling"};
constexpr std::string_view kEquipmentTexts[] = {"Don't Invest", "Grandville", "Newton"};
constexpr std::string_view kSetupTexts[] = {
    "Health & Pension", "Voluntary Severance", "New Equipment", "Assumptions", "Tax Rates",
    "Miscellaneous",    "Wage Changes",        "Save Parameters", "Copy Disks"};

template <std::size_t N>
std::vector<std::string> oneBased(const std::string_view (&texts)[N]) {
  std::vector<std::string> items{""};
  for (std::string_view t : texts) items.emplace_back(t);
  return items;
}

SubMenu menuAt(int level, std::vector<std::string> items) {
  SubMenu menu;
  menu.level = level;
  menu.items = std::move(items);
  return menu;
}

}  // namespace

BuiltMenus MenusFor(int configuration) {
  const int c = std::clamp(configuration, 0, kUnionConfiguration);
  const bool union_ = c == kUnionConfiguration;
  BuiltMenus built;
  built.top.push_back(std::string("*** PNX 2.2 ") + ConfigurationLetter(c) + " ***");
  for (int i = 0; i < kTopEntriesSeen[static_cast<std::size_t>(c)]; ++i)
    built.top.emplace_back(kAreaTexts[static_cast<std::size_t>(i)]);

  built.reports.emplace_back();
  built.reportKinds.push_back(ReportKind::ContractSummary);
  auto addReports = [&](const auto& entries) {
    for (const ReportEntry& e : entries) {
      built.reports.emplace_back(e.text);
      built.reportKinds.push_back(e.kind);
    }
  };
  if (union_) addReports(kUnionReports);
  else addReports(kReports);

  // The list, its offset and so its count are fixed together, so an offered
  // entry always names a window that exists.
  built.outputWindowOffset = union_ ? kUnionWindowOffset : 0;
  built.outputWindows.emplace_back();
  for (std::size_t i = static_cast<std::size_t>(built.outputWindowOffset);
       i < kOutputWindowNames.size(); ++i)
    built.outputWindows.emplace_back(kOutputWindowNames[i]);
  return built;
}

void BuildFixedMenus(MainMenuState& state) {
  state.help = menuAt(1, oneBased(kHelpTexts));
  state.contract = menuAt(2, oneBased(kContractTexts));
  state.contract.items.resize(kLastUserEntry + 1);
  state.wageUnit = menuAt(3, oneBased(kWageUnitTexts));
  state.jobClassification = menuAt(3, oneBased(kJobClassTexts));
  state.assumptions = menuAt(1, oneBased(kAssumptionTexts));
  state.options = menuAt(1, oneBased(kOptionTexts));
  state.equipment = menuAt(3, oneBased(kEquipmentTexts));
  state.reports = menuAt(1, {""});
  state.layoffYears = menuAt(3, {""});
  state.setup = menuAt(1, {""});
}

void BuildMenus(Program& program) {
  MenuSetup& menus = program.menus;
  BuiltMenus built = MenusFor(menus.configuration);
  menus.topMenu = std::move(built.top);
  menus.reportsMenu = std::move(built.reports);
  menus.reportKinds = std::move(built.reportKinds);
  menus.outputWindows = std::move(built.outputWindows);
  menus.outputWindowOffset = static_cast<int16_t>(built.outputWindowOffset);
  menus.outputWindowCount = static_cast<int16_t>(menus.outputWindows.size() - 1);
  program.mainMenu.reports.items = menus.reportsMenu;
  program.mainMenu.reports.highlight = 1;
}

std::vector<std::string> SetupEntries() { return oneBased(kSetupTexts); }

std::vector<std::string> LayoffYearEntries(int contractYears) {
  std::vector<std::string> items{""};
  for (int y = 1; y <= contractYears; ++y) items.push_back("Layoffs in Year " + std::to_string(y));
  return items;
}

std::string HelpFileName(int entry, int configuration) {
  const char letter = configuration == 0 ? 'M' : ConfigurationLetter(configuration);
  return "PNXHELP" + std::to_string(entry) + "." + letter + "TX";
}

}  // namespace pnx
