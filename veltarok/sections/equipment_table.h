// What the electricity, work-time and depreciation screens share about the
// one equipment table they all edit: its counts as the table can hold them,
// its row prompt, the columns and editor fields every one of them shows,
// and the count line and delete hint of the screens with additional rows.
#pragma once
#include <string>
#include <string_view>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

// The counts the table can hold: 0 <= standard <= all <= capacity. Counts
// set beyond that never lead a flow or a count line outside the table.
struct EquipmentCounts {
  int standard = 0;
  int all = 0;
};

EquipmentCounts HeldEquipmentCounts();
void StoreEquipmentCounts(EquipmentCounts counts);

inline constexpr std::string_view kEquipmentQuestion = "Введите номер оборудования?    "_cp;
inline constexpr std::string_view kEquipmentLastRowHint = "В пределах от 1 до последнего типа оборудования"_cp;

// Number, name and count lead every equipment window. The suffix marks an
// additional row where the window tells them apart.
inline constexpr TableColumn<EquipmentRow> kEquipmentNumberColumn = {.column = 4, .field = RowNumber{}};
inline constexpr TableColumn<EquipmentRow> kEquipmentNameColumn = {
    .column = 7, .prefix = "│"_cp, .field = &EquipmentRow::name, .additionalSuffix = " (доп)"_cp};
inline constexpr TableColumn<EquipmentRow> kEquipmentCountColumn = {
    .column = 35, .prefix = "│"_cp, .field = &EquipmentRow::count};

// The name and count lines every equipment editor begins with.
inline constexpr RecordField kEquipmentNameField = {.stored = &Stored("equipment.name"),
                                                    .hint = "Введите тип оборудования"_cp};
inline constexpr RecordField kEquipmentCountField = {.stored = &Stored("equipment.count"), .hint = "штук"_cp};

// " Существует " n " стандартных типов обрудования  и " m " дополнительных ".
std::string EquipmentCountLine();

// The whole table, additional rows behind the standard ones, as the
// screens that add and delete additional rows show it: bound to the
// project's rows and counts, the count line of both kinds, the additional
// rows in yellow, and the standard rows never deleted (answering the last
// of them cancels). The screen gives the rest: header, rule, columns,
// hints, new row and editor.
constexpr TableDescription<EquipmentRow, kEquipmentCapacity> WithAdditionalRows(
    TableDescription<EquipmentRow, kEquipmentCapacity> table) {
  table.table = &gProject.equipment;
  table.count = &gProject.equipmentCount;
  table.countLine = EquipmentCountLine;
  table.standardCount = &gProject.mainEquipmentCount;
  table.question = kEquipmentQuestion;
  table.deleteFloor = &gProject.mainEquipmentCount;
  return table;
}
// The delete prompt's text up to the last standard row, whose number
// cancels: lead + that number + "~ - отмена".
std::string AdditionalEquipmentCancelHint(std::string_view lead);
