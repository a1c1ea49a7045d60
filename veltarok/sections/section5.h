// Section 5: the equipment depreciation and repair inputs - the transport
// and installation surcharges, and the price and depreciation norm of every
// row of the shared equipment table, whose additional rows it adds and
// deletes.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawEquipmentValues();
// The equipment table window from the top row (15, or 9 in the flows) to row 23.
void DrawEquipmentTable(int top);
void DrawEquipmentScreen();
// The record editor window on equipment row n (1..30), standard or
// additional; any other n does nothing.
void EquipmentCostEditor(int row);
// The section 5 form; returns on its exit item.
void EquipmentSectionScreen();
const FormDescription& EquipmentSectionForm();
const TableDescription<EquipmentRow, kEquipmentCapacity>& EquipmentCostTable();
