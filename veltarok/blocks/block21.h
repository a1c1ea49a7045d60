// Block 2.1: the electricity estimate of the standard equipment.
#pragma once
#include <string_view>

#include "platform/system/files.h"

#include "veltarok/format/formatter.h"
#include "platform/dos/types.h"

FileFault CalcBlock21(std::string_view fileName);

// The energy table of this block, which the lighting block shares: nine
// columns, the header in rows 1..3, then one row per consumer.
inline constexpr int kEnergyTableColumns = 9;

struct EnergyConsumer {
  std::string_view name;
  int16 count = 0;
  Real power = 0;
  Real efficiency = 0;
};

struct EnergyTotals {
  int32 count = 0;  // summed wide: thirty rows of the largest counts pass 16 bits
  Real energy = 0;
  Real cost = 0;
};

void SetEnergyTableHeader(ReportTable& table, std::string_view powerTitle, std::string_view perUnitTitle,
                          std::string_view costTitle);
// Sets the consumer's row (the last gets the separator mark) and adds it to
// the totals. False, logged with the block's number, when its figures do
// not fit.
bool AddEnergyRow(ReportTable& table, EnergyTotals& totals, std::string_view blockNumber, int row, bool last,
                  const EnergyConsumer& consumer, int32 hours, Real price);