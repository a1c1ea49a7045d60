// Block 6: the depreciation and current repairs of the capital
// structures. Publishes structuresDepreciation and structuresRepairCost.
#pragma once
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

struct StructureFigures {
  Real cost = 0;
  Real depreciation = 0;
};

struct Block6Results {
  int rows = 0;
  RecordTable<StructureFigures, kStructureCapacity> structures;
  Real totalVolume = 0;
  Real totalPrice = 0;  // a plain sum of the prices of 1 cubic metre
  Real totalCost = 0;
  Real structuresDepreciation = 0;
  Real structuresRepairCost = 0;
};

bool ComputeBlock6(const ProjectData& p, BlockLog& log, Block6Results& r);
void WriteBlock6(const ProjectData& p, const Block6Results& r, BlockText& out);
void PublishBlock6(const Block6Results& r, ProjectData& p);
