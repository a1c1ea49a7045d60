// Section 4: the specialists' posts, their headcounts and salaries.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

void DrawSpecialistsScreen();
// The section 4 form; returns on its exit item.
void SpecialistsScreen();
const TableDescription<PositionRow, kPositionCapacity>& PositionTable();
