// Form 3.2 of the workers section: attendance and list staff, the basic
// pay fund, and the professions table.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawStaffingValues();
void DrawStaffingScreen();
// The professions window from that top row (15 on the form, 9 in the flows).
void DrawProfessionTable(int top);
// Every field of one profession row, top to bottom.
void EditProfession(int row);
// Form 3.2; returns on its exit item.
void StaffingScreen();
const FormDescription& StaffingForm();
const TableDescription<ProfessionRow, kProfessionCapacity>& ProfessionTable();
