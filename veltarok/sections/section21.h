// Section 2.1: the electricity costs of the standard equipment. The
// standard rows lead the equipment table that sections 3.1 and 5 share;
// the rows behind them (additional equipment) are not shown here but move
// with every insertion and deletion.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawElectricityValues();
void DrawEquipmentWindow();
void DrawElectricityScreen();
// Edits standard equipment row k field by field.
void EquipmentEditor(int k);
// The electricity form; returns on its exit item.
void ElectricityScreen();
const FormDescription& ElectricityForm();
// The standard rows only.
const TableDescription<EquipmentRow, kEquipmentCapacity>& ElectricityEquipmentTable();
