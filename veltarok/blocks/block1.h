// Block 1: the working hours of the year, the annual output and the cost
// of raw materials.
#pragma once
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

struct Block1Results {
  int32 hours = 0;
  Real annualOutput = 0;
  Real rawMaterialCost = 0;
};

bool ComputeBlock1(const ProjectData& p, BlockLog& log, Block1Results& r);
void WriteBlock1(const ProjectData& p, const Block1Results& r, BlockText& out);
// The hours of the equipment and of the lamps, and two values of the summary.
void PublishBlock1(const Block1Results& r, ProjectData& p);
