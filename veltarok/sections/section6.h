// Section 6: the capital structures - their depreciation norm and the
// table of structures with volume and price of a cubic metre.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawSection6Values();
// The structures table window from the top row (15, or 9 in the flows) to row 23.
void DrawStructuresTable(int top);
void DrawSection6Screen();
// The record editor window on structure row n (1..30); any other n does nothing.
void StructureEditor(int row);
// The section 6 form; returns on its exit item.
void RunSection6Form();
const FormDescription& Section6Form();
const TableDescription<StructureRow, kStructureCapacity>& StructureTable();
