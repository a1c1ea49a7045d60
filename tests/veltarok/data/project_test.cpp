/*
 * Sets fields of the global gProject, calls a function on it and checks what changed and what
 * stayed. The tests share that global and have no fixture, so each one first sets or resets the
 * fields it goes on to check.
 */
#include "veltarok/data/project.h"

#include <gtest/gtest.h>

#include "platform/dos/cp866.h"

TEST(ProjectData, ResetUndefinesInputsEmptiesTablesAndKeepsWhatItMust) {
  gProject.dataFileName = "X.DAT";
  gProject.reportBaseName = "Rep";
  // Row 3 shows both outcomes within one row: the reset keeps its price but sets its count to 0.
  gProject.equipment[3].price = 1234.5;
  gProject.equipment[3].count = 7;
  gProject.professions[2].listStaff = 4.25;
  gProject.professions[2].tariffRate = 9;
  gProject.equipmentCount = 5;
  gProject.summary.fuelCost = 10;
  gProject.daysInYear = 365;
  AddError(gProject.errorLog, "x");

  ResetProjectData(gProject);

  EXPECT_EQ(gProject.errorLog.errorCount, 0.0);
  EXPECT_EQ(gProject.daysInYear, -1);
  EXPECT_EQ(gProject.hourlyOutput, -1.0);
  EXPECT_EQ(gProject.equipmentCount, 0);
  EXPECT_EQ(gProject.equipment[3].count, 0);
  EXPECT_EQ(gProject.equipment[3].price, 1234.5);  // prices survive a reset
  EXPECT_EQ(gProject.professions[2].listStaff, 4.25);
  EXPECT_EQ(gProject.professions[2].tariffRate, 0.0);
  EXPECT_EQ(gProject.summary.fuelCost, -1.0);
  EXPECT_EQ(gProject.summary.workersHeadcount, -1);
  EXPECT_EQ(gProject.dataFileName, "X.DAT");
  EXPECT_EQ(gProject.reportBaseName, "Rep");
}

TEST(ProjectData, ClearedLogIsOverwrittenFromTheFirstEntry) {
  ResetProjectData(gProject);
  AddError(gProject.errorLog, "one");
  AddError(gProject.errorLog, "two");
  EXPECT_EQ(gProject.errorLog.errorCount, 2.0);
  // Zeroing the count is all that clearing takes. The old texts stay, and the next AddError()
  // writes entry 1 again.
  gProject.errorLog.errorCount = 0;
  AddError(gProject.errorLog, "three");
  EXPECT_EQ(gProject.errorLog.errorCount, 1.0);
  EXPECT_EQ(gProject.errorLog.errorMessages[1], "three");
  EXPECT_EQ(gProject.errorLog.errorMessages[2], "two");
}

TEST(ProjectData, MessagesBeyondTheHundredthAreDropped) {
  ResetProjectData(gProject);
  // Calls 101 to 105 leave both the count and entry 100 as they are.
  for (int i = 1; i <= 105; ++i) AddError(gProject.errorLog, "m" + std::to_string(i));
  EXPECT_EQ(gProject.errorLog.errorCount, 100.0);
  EXPECT_EQ(ErrorCountRounded(gProject.errorLog), 100);
  EXPECT_EQ(gProject.errorLog.errorMessages[100], "m100");
}

TEST(ProjectData, ProductIdentity) {
  // A non-zero count beforehand makes it visible that SetProductIdentity() also clears the log.
  gProject.errorLog.errorCount = 3;
  SetProductIdentity(gProject);
  EXPECT_EQ(gProject.productName, "VELTAROK");
  EXPECT_EQ(gProject.productVersion, "2.12");
  EXPECT_EQ(gProject.editionDate, "27.05.2003");
  EXPECT_EQ(gProject.errorLog.errorCount, 0.0);
}
