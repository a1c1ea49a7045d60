// Block 4: the yearly pay fund of the salaried specialists. Publishes
// specialistsPayFund and specialistsHeadcount.
#pragma once
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

struct PositionFigures {
  Real annualFund = 0;
  Real regionalPay = 0;
  Real postFund = 0;
};

struct Block4Results {
  int rows = 0;
  RecordTable<PositionFigures, kPositionCapacity> positions;
  // Summed wide: thirty headcounts of a data file may pass 32 bits.
  long long headcountSum = 0;
  Real annualFund = 0;
  Real regionalPay = 0;
  Real specialistsPayFund = 0;
  int32 specialistsHeadcount = 0;
};

bool ComputeBlock4(const ProjectData& p, BlockLog& log, Block4Results& r);
void WriteBlock4(const ProjectData& p, const Block4Results& r, BlockText& out);
void PublishBlock4(const Block4Results& r, ProjectData& p);
