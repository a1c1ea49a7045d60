// Block 3.2: the attendance and list staff of the workers and their yearly
// pay fund. Publishes each profession's listStaff, workersHeadcount,
// workersPayFund and workersExtraPayFund.
#pragma once
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

// What one profession comes to in the three tables of the block.
struct ProfessionFigures {
  Real perDayStaff = 0;
  Real listStaff = 0;
  Real shiftPay = 0;
  Real tariffFund = 0;
  Real nightEveningPay = 0;
  Real bonusPay = 0;
  Real extrasTotal = 0;
  Real workerBasicFund = 0;  // of one worker
  Real professionFund = 0;
  Real regionalPay = 0;
  Real plannedFund = 0;
};

struct Block32Results {
  int rows = 0;
  RecordTable<ProfessionFigures, kProfessionCapacity> professions;
  // The sums of the columns.
  Real attendanceStaff = 0;
  Real perDayStaff = 0;
  Real listStaff = 0;
  Real tariffFund = 0;
  Real nightEveningPay = 0;
  Real bonusPay = 0;
  Real extraPay = 0;
  Real extrasTotal = 0;
  Real workerBasicFund = 0;
  Real professionFund = 0;
  Real regionalPay = 0;
  int32 workersHeadcount = 0;
  Real workersPayFund = 0;
  Real workersExtraPayFund = 0;
  Real socialInsurance = 0;
};

bool ComputeBlock32(const ProjectData& p, BlockLog& log, Block32Results& r);
void WriteBlock32(const ProjectData& p, const Block32Results& r, BlockText& out);
void PublishBlock32(const Block32Results& r, ProjectData& p);
