// Section 5: the equipment depreciation and repair inputs - the transport
// and installation surcharges, and the price and depreciation norm of every
// row of the shared equipment table, whose additional rows it adds and
// deletes.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawEquipmentValues();
void DrawEquipmentScreen();
// The section 5 form; returns on its exit item.
void EquipmentSectionScreen();
const FormDescription& EquipmentSectionForm();
const TableDescription<EquipmentRow, kEquipmentCapacity>& EquipmentCostTable();
