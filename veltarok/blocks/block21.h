// Block 2.1: the electricity estimate of the standard equipment, and the
// energy table it shares with the lighting block.
#pragma once
#include <string_view>

#include "platform/dos/types.h"
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"
#include "veltarok/format/formatter.h"

// The energy table: nine columns, the header in rows 1..3, then one row
// per consumer.
inline constexpr int kEnergyTableColumns = 9;
inline constexpr Real kLoadCoefficient = 0.75;

struct EnergyConsumer {
  int16 count = 0;
  Real power = 0;
  Real efficiency = 0;
};

struct EnergyFigures {
  Real totalPower = 0;  // kW of all units of the row
  Real energy = 0;      // annual consumption
  Real cost = 0;        // annual cost, roubles
};

struct EnergyTotals {
  int32 count = 0;  // summed wide: thirty rows of the largest counts pass 16 bits
  Real energy = 0;
  Real cost = 0;
};

// The consumers' figures and their totals, as both energy blocks compute them.
template <int Capacity>
struct EnergyResults {
  int rows = 0;
  RecordTable<EnergyFigures, Capacity> figures;
  EnergyTotals totals;
};

// The consumer's figures, added to the totals. False, logged, when they
// do not fit.
bool AddEnergyFigures(BlockLog& log, const EnergyConsumer& consumer, int32 hours, Real price, EnergyFigures& figures,
                      EnergyTotals& totals);
void SetEnergyTableHeader(ReportTable& table, std::string_view powerTitle, std::string_view perUnitTitle,
                          std::string_view costTitle);
// The consumer's row; the last gets the separator mark.
void SetEnergyRow(ReportTable& table, int row, bool last, std::string_view name, const EnergyConsumer& consumer,
                  const EnergyFigures& figures, int32 hours);

using Block21Results = EnergyResults<kEquipmentCapacity>;

bool ComputeBlock21(const ProjectData& p, BlockLog& log, Block21Results& r);
void WriteBlock21(const ProjectData& p, const Block21Results& r, BlockText& out);
// The electricity cost of the summary.
void PublishBlock21(const Block21Results& r, ProjectData& p);
