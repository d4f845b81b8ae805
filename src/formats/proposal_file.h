// Proposal files and job classification files.
//
//   NAME.PNX  text of numbers: the wage unit, every item value of the four
//             item tables and the head counts of years 1..3
//   NAME.nid  the five user items, 68-byte records
//   NAME.JCD  the 24 rate classes, 54-byte records as in CLASS.REC
//   NAME.CJD  the 50 jobs' rate class numbers on one line
//
// Every reader parses into a copy and hands it over only when the whole file
// is sound, so a short or damaged file changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/failure.h"
#include "core/table.h"
#include "model/cost_inputs.h"
#include "model/cost_model.h"
#include "model/records.h"
#include "model/results.h"
#include "platform/dosfiles.h"
#include "variables/globals.h"
#include "variables/items.h"

namespace pnx {

// ---------------------------------------------------------------------------
// Codecs (no files, no program state)

// Everything a proposal file holds, in the tables' own index ranges.
struct ProposalValues {
  int16_t wageUnit = 1;                   // 1 percent, 2 dollars per hour
  Table2<float, 1, 10, 1, 8> proposal;    // ProposalItems(p, i).value
  Table2<float, 1, 2, 1, 4> assumption;   // AssumptionItems(p, i).value
  Table2<float, 1, 5, 1, 6> option;       // OptionItems(p, i).value
  Table1<float, 1, 6> single;             // SingleItems(k).value
  Table2<int16_t, 1, kJobs, 1, 3> employment;  // Employment(j, y), y = 1..3
  bool operator==(const ProposalValues&) const = default;
};

// 1 + 80 + 8 + 30 + 6 + 3 x 50 numbers.
constexpr int kProposalNumbers = 275;

// Eight CR LF lines; each number in its shortest text followed by one blank.
std::string EncodeProposalText(const ProposalValues& values);
// Reads the numbers in order, whatever the line breaks. A failure says what
// is wrong and leaves `out` untouched; so do the other decoders.
Failure DecodeProposalText(std::string_view text, ProposalValues& out);

constexpr std::size_t kUserItemRecordSize = 68;
constexpr int kUserItemRecords = 5;

void EncodeUserItem(const UserItem& item, uint8_t* record);
UserItem DecodeUserItem(const uint8_t* record);
Bytes EncodeUserItemFile(const UserItems& items);
Failure DecodeUserItemFile(const Bytes& data, UserItems& out);

constexpr std::size_t kJobClassRecordsSize = kClasses * 54;  // 1296 bytes

Bytes EncodeClassRecordsFile(const ClassTable& classes);
Failure DecodeClassRecordsFile(const Bytes& data, ClassTable& out);
std::string EncodeJobClassText(const Table1<int16_t, 1, kJobs>& rateClass);
Failure DecodeJobClassText(std::string_view text, Table1<int16_t, 1, kJobs>& out);

// ---------------------------------------------------------------------------
// Files in the current folder. `name` is the proposal's name without an
// extension ("TEAM1"); names resolve without regard to case.

// The most a reader takes of a text of numbers: NAME.PNX is some 2.5 KB and
// NAME.CJD 150 bytes as the program writes them. The record files are held
// to kRecordFileBound. Anything larger is refused before it is read.
constexpr std::size_t kProposalTextBound = 16 * 1024;

// Every write below takes the system's write call, or `write` when a test
// gives one that fails. A pair of files is written together: when the second
// cannot be written the first is put back as it was.

// Writes NAME.PNX, and NAME.nid when `writeUserItems` is set.
Failure WriteProposalFiles(const std::string& name, const ProposalValues& values,
                               const UserItems& userItems, bool writeUserItems,
                               platform::WriteCall write = nullptr);

// Reads NAME.PNX, and NAME.nid when it exists (`userItemsRead` tells which).
// Nothing is written to the outputs unless every file read is whole.
Failure ReadProposalFiles(const std::string& name, ProposalValues& values,
                              UserItems& userItems, bool& userItemsRead);

bool UserItemFileExists(const std::string& name);

Failure WriteJobClassFiles(const std::string& name, const ClassTable& classes,
                               const JobTable& jobs, platform::WriteCall write = nullptr);
// Reads NAME.JCD and NAME.CJD; only when both are whole are the classes and
// the jobs' rateClass numbers replaced.
Failure ReadJobClassFiles(const std::string& name, ClassTable& classes, JobTable& jobs);

// ---------------------------------------------------------------------------
// Saving and retrieving the program's state

// The values a save writes: every item value of the four tables, the wage
// unit that item (2,1) carries and the head counts of years 1..3.
ProposalValues GatherProposalValues(const VariablesState& vars, int16_t wageUnit, const ResultTables& results);

// Puts retrieved values in place, then runs the wage unit rule (the wage
// items get the limits and picture of the unit read) and the contract length
// rule (per-year items beyond the length read are hidden).
void ApplyProposalValues(const ProposalValues& values, VariablesState& vars, ConfigurationState& config,
                         ResultTables& results);

// Whether a save writes NAME.nid: one exists already, a user item was
// added, or an item is in use (retrieved from another proposal).
bool UserItemsToSave(const std::string& name, const VariablesState& vars);

// NAME.PNX, and NAME.nid when UserItemsToSave says so.
Failure SaveProposal(const std::string& name, const VariablesState& vars, const ConfigurationState& config,
                     const ResultTables& results, platform::WriteCall write = nullptr);

// A proposal the program kept itself when it was told to end: NAME.PNX (and
// NAME.nid) with NAME.RCV beside them, all written as one. The mark goes
// once the proposal is retrieved or saved over (RetrieveProposal,
// SaveProposal); until then the proposal is a recovery waiting for its user.
constexpr char kRecoveryMarkExtension[] = ".RCV";
Failure SaveRecoveredProposal(const std::string& name, const VariablesState& vars,
                              const ConfigurationState& config, const ResultTables& results,
                              platform::WriteCall write = nullptr);
// NAME.PNX with its recovery mark.
bool RecoveryPending(const std::string& name);
// Neither NAME.PNX nor NAME.nid exists: a save under the name replaces nothing.
bool ProposalNameFree(const std::string& name);

// NAME.PNX (and NAME.nid when present) into the program's state; a missing
// or damaged file changes nothing. A reader that is not the proposal's user
// (a batch over the teams' proposals) leaves a recovery's mark in place, so
// the next start still offers the recovery.
Failure ReadProposalInto(const std::string& name, VariablesState& vars, ConfigurationState& config,
                         ResultTables& results);
// ReadProposalInto for the user: a recovery retrieved is an ordinary
// proposal from then on.
Failure RetrieveProposal(const std::string& name, VariablesState& vars, ConfigurationState& config,
                             ResultTables& results);

// NAME.JCD and NAME.CJD from and into the model's class and job tables.
Failure SaveJobClassification(const std::string& name, const ModelState& model,
                                  platform::WriteCall write = nullptr);
Failure RetrieveJobClassification(const std::string& name, ModelState& model);

}  // namespace pnx
