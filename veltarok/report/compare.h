// Variants of plants side by side: block 7's cost items of each per
// year, per tonne and as shares, each variant's difference to the first,
// the cost price per tonne, and the inputs in which the variants differ,
// by name. Each variant is calculated in memory, as --report calculates
// it; one whose run logged errors shows no figure, only its messages.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/command_line.h"
#include "veltarok/data/project.h"
#include "veltarok/data/stored_values.h"
#include "veltarok/data/variant.h"
#include "veltarok/report/batch_report.h"
#include "veltarok/report/variants.h"

inline constexpr std::size_t kFewestVariants = 2;
inline constexpr std::size_t kMostVariants = 8;

struct CompareRequest {
  std::vector<std::string> dataFiles;    // UTF-8, as typed
  std::vector<VariantSetting> settings;  // applied to every variant but the first
  std::string outputFile;                // UTF-8; empty: standard output
  ReportFormat format = ReportFormat::Text;
};

struct ComparedVariant {
  std::string dataFile;  // CP866, as found
  std::vector<VariantSetting> settings;
  ProjectData inputs;  // what its blocks were given
  VariantOutcome outcome;
};

// A value in which the variants differ: a value of its own, or a row of
// a column.
struct DifferingInput {
  const StoredValue* value = nullptr;
  int row = 0;
};

struct Comparison {
  std::vector<ComparedVariant> variants;
  // The names of the cost items any variant has, in the order of block
  // 7's table (a plant without fuel has no fuel item).
  std::vector<std::string_view> items;
  // In the order of the data file; what the blocks publish is no input.
  std::vector<DifferingInput> inputs;
};

// The comparison of the calculated variants.
Comparison CompareVariants(std::vector<ComparedVariant> variants);

// The comparison in the format asked for: text (CP866 pages), utf8,
// json, csv or html.
std::string ComparisonIn(ReportFormat format, const Comparison& comparison, std::string_view program);

// Loads and calculates every variant, then writes the comparison; nothing
// is written when a file cannot be read or a setting is refused. 0 when
// every variant calculated without an error message, 1 when one did not.
int RunCompareCommand(const CompareRequest& request, const ProgramIdentity& program);
