// Section 6: the capital structures - their depreciation norm and the
// table of structures with volume and price of a cubic metre.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawSection6Values();
void DrawSection6Screen();
// The section 6 form; returns on its exit item.
void RunSection6Form();
const FormDescription& Section6Form();
const TableDescription<StructureRow, kStructureCapacity>& StructureTable();
