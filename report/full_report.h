// Main menu item 8: every block run afresh, joined into the user's report.
#pragma once

void CreateFullReport();
// Clears the error log, erases the ten block files and runs the ten
// blocks in the report's order. False when a block file failed.
bool RunAllBlocks();
