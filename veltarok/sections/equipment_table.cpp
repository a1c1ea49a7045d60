/*
 * Reads and writes the project's two equipment counts and words the texts built on them. Readers
 * here take the clamped counts, never the raw fields.
 */
#include "veltarok/sections/equipment_table.h"

#include <algorithm>

EquipmentCounts HeldEquipmentCounts() {
  int standard = std::clamp<int>(gProject.mainEquipmentCount, 0, kEquipmentCapacity);
  // The standard count is the lower bound, so additional rows never come out negative: 5 standard
  // and 3 in all are read as 5 and 5.
  return {standard, std::clamp<int>(gProject.equipmentCount, standard, kEquipmentCapacity)};
}

void StoreEquipmentCounts(EquipmentCounts counts) {
  gProject.mainEquipmentCount = static_cast<int16>(counts.standard);
  gProject.equipmentCount = static_cast<int16>(counts.all);
}

std::string EquipmentCountLine() {
  EquipmentCounts c = HeldEquipmentCounts();
  return TableCountLine(c.standard, " стандартных типов обрудования  и "_cp) + std::to_string(c.all - c.standard) +
         std::string(" дополнительных "_cp);
}

std::string AdditionalEquipmentCancelHint(std::string_view lead) {
  return std::string(lead) + std::to_string(HeldEquipmentCounts().standard) + std::string("~ - отмена"_cp);
}
