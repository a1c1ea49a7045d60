// Block 2.1.1: the cost of the lighting, from the lamp table.
#pragma once
#include "veltarok/blocks/block21.h"
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

using Block211Results = EnergyResults<kLampCapacity>;

bool ComputeBlock211(const ProjectData& p, BlockLog& log, Block211Results& r);
void WriteBlock211(const ProjectData& p, const Block211Results& r, BlockText& out);
// The lighting cost of the summary.
void PublishBlock211(const Block211Results& r, ProjectData& p);
