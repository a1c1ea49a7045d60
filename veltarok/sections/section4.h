// Section 4: the specialists' posts, their headcounts and salaries.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

void DrawSpecialistsScreen();
// The posts table window from the top row (15, or 9 in the flows) to row 23.
void DrawPositionTable(int top);
// The record editor window on post row n (1..30); any other n does nothing.
void EditPosition(int row);
// The section 4 form; returns on its exit item.
void SpecialistsScreen();
const TableDescription<PositionRow, kPositionCapacity>& PositionTable();
