// Block 2.2: the fuel estimate of the drying of ore.
#pragma once
#include <cstdint>

#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

struct Block22Results {
  bool dries = false;  // only a plant with standard equipment dries ore
  std::int64_t annualVolume = 0;
  std::int64_t annualFuel = 0;
  Real totalCost = 0;
};

bool ComputeBlock22(const ProjectData& p, BlockLog& log, Block22Results& r);
void WriteBlock22(const ProjectData& p, const Block22Results& r, BlockText& out);
// The fuel cost of the summary.
void PublishBlock22(const Block22Results& r, ProjectData& p);
