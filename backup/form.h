// The description form "СОЗДАНИЕ КОПИИ" with its information box, comment
// list and mask table.
#pragma once
#include <string_view>

#include "backup/description.h"

// A value from a file can be longer than anything typed: it is cut at the
// screen's edge rather than wrapped (or scrolled) over the other boxes.
void WriteClipped(int column, int row, std::string_view text);
// The mask table of a description: box from (left, top) to
// (left + 19, 23), as many masks as fit.
void DrawMaskTable(const BackupDescription& description, int left, int top);
void DrawDescriptionForm(int maskTableTop);
void DrawInformationBox();
// Edits mask `number` (1..15) of the working description in its small box.
void EditMask(int number);
// The form's menu loop, until "Выход в предыдущее меню".
void RunDescriptionForm();
