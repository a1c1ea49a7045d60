// Block 5: the full initial cost, depreciation and upkeep of the plant
// equipment. Publishes equipmentCost.
#pragma once
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

// One unit of an equipment row, and the row.
struct EquipmentCostFigures {
  Real transport = 0;
  Real installation = 0;
  Real full = 0;
  Real rowCost = 0;  // all units of the row
  Real depreciation = 0;
};

struct EquipmentCostTotals {
  int32 count = 0;  // summed wide: 30 rows of 9999 do not fit 16 bits
  Real price = 0;
  Real transport = 0;
  Real installation = 0;
  Real fullCost = 0;
  Real equipmentCost = 0;
  Real depreciation = 0;
};

struct Block5Results {
  int rows = 0;
  RecordTable<EquipmentCostFigures, kEquipmentCapacity> equipment;
  EquipmentCostTotals totals;
  Real repairs = 0;
  Real upkeep = 0;  // the equipment cost of the summary
};

bool ComputeBlock5(const ProjectData& p, BlockLog& log, Block5Results& r);
void WriteBlock5(const ProjectData& p, const Block5Results& r, BlockText& out);
void PublishBlock5(const Block5Results& r, ProjectData& p);
