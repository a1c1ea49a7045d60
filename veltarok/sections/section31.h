// Form 3.1 of the workers section: the work-time balance and the service
// norms of the plant equipment, whose additional rows are added and
// deleted here.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawWorkTimeValues();
void DrawWorkTimeScreen();
// The equipment window from that top row (15 on the form, 9 in the flows).
void DrawEquipmentStaffTable(int top);
// Name, count and service norm of one equipment row, standard or additional.
void EditEquipmentStaff(int row);
// Form 3.1; returns on its exit item.
void WorkTimeScreen();
const FormDescription& WorkTimeForm();
const TableDescription<EquipmentRow, kEquipmentCapacity>& WorkTimeEquipmentTable();
