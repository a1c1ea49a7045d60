// The description form "СОЗДАНИЕ КОПИИ" with its information box, comment
// list and mask table.
#pragma once
#include <string_view>

#include "ksunduk/copies/description.h"

// The mask table of a description: box from (left, top) to
// (left + 19, 23), as many masks as fit.
void DrawMaskTable(const BackupDescription& description, int left, int top);
// The values of the information box from (34, top): a value from a file
// can be longer than anything typed, and is cut at the box's frame.
void WriteInformationLines(const BackupDescription& description, int top);
void DrawDescriptionForm(int maskTableTop);
void DrawInformationBox();
// Edits mask `number` (1..15) of the working description in its small box.
void EditMask(int number);
// The form's menu loop, until "Выход в предыдущее меню".
void RunDescriptionForm();
