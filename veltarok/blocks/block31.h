// Block 3.1: the yearly work-time balance of one worker and the attendance
// staff of the main workers. Publishes attendanceTimeFund and
// listStaffCoefficient, the inputs block 3.2 takes.
#pragma once
#include "veltarok/blocks/pattern.h"
#include "veltarok/data/project.h"

// Worked out wide: the day fields may hold anything a data file allows;
// within the form's ranges it is the 16-bit result.
struct WorkTimeBalance {
  long long nominalDays = 0;
  Real otherAbsenceDays = 0;
  long long absenceDays = 0;
  long long attendanceDays = 0;
};

struct Block31Results {
  WorkTimeBalance balance;
  long long daysOffAndHolidays = 0;
  long long workingDays = 0;
  long long averageHours = 0;  // of one worker of the list staff
  int32 attendanceTimeFund = 0;
  Real listStaffCoefficient = 0;
  // The staff of the equipment rows, each row's count times its norm.
  int equipmentRows = 0;
  RecordTable<Real, kEquipmentCapacity> rowStaff;
  Real staffAccepted = 0;
  int dutyWorkers = 0;
  Real staffTotal = 0;
};

bool ComputeBlock31(const ProjectData& p, BlockLog& log, Block31Results& r);
void WriteBlock31(const ProjectData& p, const Block31Results& r, BlockText& out);
void PublishBlock31(const Block31Results& r, ProjectData& p);
