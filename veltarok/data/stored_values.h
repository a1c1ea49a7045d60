// Every value a data file stores, once each, in the order of the file:
// its name, the label its screen gives it, its type, the field its screen
// takes it in, and whether the user enters it or a block publishes it;
// with its place in any project record. The screens build their fields
// on it, the check of a data file and the exports name values by it.
#pragma once
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/data/value_ref.h"

enum class StoredType { Int16, Int32, RealNumber, Text };

// What holds a value: the project record itself, its summary (section 7)
// or a row of one of its tables.
enum class StoredRecord { Project, Summary, Equipment, Lamps, Professions, Positions, Structures };

// How a screen field takes a number: its width and range. A value that no
// field takes (a row count, which the table flows keep) has width 0 and
// the range of its table.
struct NumberInput {
  int width = 0;
  int32 min = 0;
  int32 max = 0;
};

struct StoredValue {
  // The record's own name, with nothing a shell expands: "daysInYear",
  // "summary.fuelCost"; a table's column "equipment.price", whose row 3
  // is "equipment.3.price".
  std::string_view name{};
  std::string_view label{};  // CP866, as its screen writes it
  StoredType type = StoredType::RealNumber;
  StoredRecord record = StoredRecord::Project;
  // Its place in that project; a column's in that row (from 1), none for
  // a row outside the table.
  ValueRef (*at)(ProjectData& project, int row) = nullptr;
  NumberInput field{};             // of a text its width only
  int decimals = 2;                // of a Real, as its screen shows it
  bool standardRowsOnly = false;   // an equipment column that only the standard rows have
  std::string_view publishedBy{};  // the number of the block whose publishing stores it; empty: the user enters it
};

namespace stored_values_detail {
template <typename>
struct Member;
template <typename Type, typename Owner>
struct Member<Type Owner::*> {
  using type = Type;
  using owner = Owner;
};

// The table of the project that holds rows of that type.
template <typename Row>
struct RowTable;
template <>
struct RowTable<EquipmentRow> {
  static constexpr auto rows = &ProjectData::equipment;
  static constexpr StoredRecord record = StoredRecord::Equipment;
};
template <>
struct RowTable<LampRow> {
  static constexpr auto rows = &ProjectData::lamps;
  static constexpr StoredRecord record = StoredRecord::Lamps;
};
template <>
struct RowTable<ProfessionRow> {
  static constexpr auto rows = &ProjectData::professions;
  static constexpr StoredRecord record = StoredRecord::Professions;
};
template <>
struct RowTable<PositionRow> {
  static constexpr auto rows = &ProjectData::positions;
  static constexpr StoredRecord record = StoredRecord::Positions;
};
template <>
struct RowTable<StructureRow> {
  static constexpr auto rows = &ProjectData::structures;
  static constexpr StoredRecord record = StoredRecord::Structures;
};

template <typename Type>
constexpr StoredType TypeOf() {
  if constexpr (std::is_same_v<Type, int16>) {
    return StoredType::Int16;
  } else if constexpr (std::is_same_v<Type, int32>) {
    return StoredType::Int32;
  } else if constexpr (std::is_same_v<Type, Real>) {
    return StoredType::RealNumber;
  } else {
    static_assert(std::is_same_v<Type, std::string>, "a stored value is a number or a text");
    return StoredType::Text;
  }
}

template <typename Owner>
constexpr StoredRecord RecordOf() {
  if constexpr (std::is_same_v<Owner, ProjectData>) {
    return StoredRecord::Project;
  } else if constexpr (std::is_same_v<Owner, SectionSummary>) {
    return StoredRecord::Summary;
  } else {
    return RowTable<Owner>::record;
  }
}

template <auto Field>
ValueRef At(ProjectData& project, int row) {
  using Owner = typename Member<decltype(Field)>::owner;
  if constexpr (std::is_same_v<Owner, ProjectData>) {
    return &(project.*Field);
  } else if constexpr (std::is_same_v<Owner, SectionSummary>) {
    return &(project.summary.*Field);
  } else {
    auto& rows = project.*RowTable<Owner>::rows;
    if (row < 1 || row > rows.capacity) return {};
    return &(rows[row].*Field);
  }
}
}  // namespace stored_values_detail

// The entry of a member of the project, of its summary or of a table's
// row type: its type, record and place are the member's.
template <auto Field>
constexpr StoredValue StoredAt(StoredValue value) {
  using Member = stored_values_detail::Member<decltype(Field)>;
  value.type = stored_values_detail::TypeOf<typename Member::type>();
  value.record = stored_values_detail::RecordOf<typename Member::owner>();
  value.at = stored_values_detail::At<Field>;
  return value;
}

inline constexpr int32 kSummaryMaximum = 2000000000;  // of a sum of section 7, in roubles or tonnes

// In the order of the data file; a table's columns in the order of its rows' lines.
inline constexpr StoredValue kStoredValues[] = {
    StoredAt<&ProjectData::daysInYear>(
        {.name = "daysInYear", .label = "Количество дней в году"_cp, .field = {4, 0, 365}}),
    StoredAt<&ProjectData::holidays>(
        {.name = "holidays", .label = "Количество праздничных дней"_cp, .field = {4, 0, 365}}),
    StoredAt<&ProjectData::maintenanceHoursPerMonth>(
        {.name = "maintenanceHoursPerMonth", .label = "Время ППР оборудования за месяц"_cp, .field = {5, 0, 1000}}),
    StoredAt<&ProjectData::hourlyOutput>(
        {.name = "hourlyOutput", .label = "Часовой выпуск продукции"_cp, .field = {8, 0, 9999}}),
    StoredAt<&ProjectData::hourlyOreThroughput>(
        {.name = "hourlyOreThroughput", .label = "Часовая производительность по руде"_cp, .field = {7, 0, 100000}}),
    StoredAt<&ProjectData::mineralContent>(
        {.name = "mineralContent", .label = "Содержание полезного ископаемого в руде"_cp, .field = {7, 0, 100}}),
    StoredAt<&ProjectData::productPrice>(
        {.name = "productPrice", .label = "Цена 1 тонны продукта в исходной руде"_cp, .field = {10, 0, 100000}}),
    StoredAt<&ProjectData::equipmentHoursPerYear>({.name = "equipmentHoursPerYear",
                                                   .label = "Время работы оборудования за год"_cp,
                                                   .field = {7, 0, 999999},
                                                   .publishedBy = "1"}),
    StoredAt<&ProjectData::equipmentCount>(
        {.name = "equipmentCount", .label = "Количество типов оборудования"_cp, .field = {0, 0, kEquipmentCapacity}}),
    StoredAt<&ProjectData::electricityPrice>(
        {.name = "electricityPrice", .label = "Цена 1 кВт/ч эл.энергии"_cp, .field = {6, 0, 99}}),
    StoredAt<&ProjectData::lampEfficiency>({.name = "lampEfficiency", .label = "КПД лампы"_cp, .field = {7, 0, 100}}),
    StoredAt<&ProjectData::lampHoursPerYear>({.name = "lampHoursPerYear",
                                              .label = "Годовое число часов работы ламп"_cp,
                                              .field = {7, 0, 999999},
                                              .publishedBy = "1"}),
    StoredAt<&ProjectData::oreToDrying>(
        {.name = "oreToDrying", .label = "Объем руды поступающей на сушку"_cp, .field = {11, 0, 2000000000}}),
    StoredAt<&ProjectData::fuelNorm>(
        {.name = "fuelNorm", .label = "Норма расхода топлива на ед.обор."_cp, .field = {10, 0, 999}, .decimals = 5}),
    StoredAt<&ProjectData::fuelPrice>({.name = "fuelPrice", .label = "Цена тонны топлива"_cp, .field = {8, 0, 9999}}),
    StoredAt<&ProjectData::daysOff>({.name = "daysOff", .label = "Количество выходных дней"_cp, .field = {4, 0, 365}}),
    StoredAt<&ProjectData::leaveDays>(
        {.name = "leaveDays", .label = "Очередные и дополнительные отпуска"_cp, .field = {4, 0, 365}}),
    StoredAt<&ProjectData::otherAbsencePercent>(
        {.name = "otherAbsencePercent", .label = "Прочие невыходы"_cp, .field = {4, 0, 100}}),
    StoredAt<&ProjectData::shiftLength>(
        {.name = "shiftLength", .label = "Продолжительность смены"_cp, .field = {3, 0, 24}}),
    StoredAt<&ProjectData::shiftDowntime>(
        {.name = "shiftDowntime", .label = "Внутренние простои"_cp, .field = {3, 0, 24}}),
    StoredAt<&ProjectData::listStaffCoefficient>({.name = "listStaffCoefficient",
                                                  .label = "Коэффициент списочного состава"_cp,
                                                  .field = {8, 0, 9999},
                                                  .publishedBy = "3.1"}),
    StoredAt<&ProjectData::attendanceTimeFund>({.name = "attendanceTimeFund",
                                                .label = "Явочный фонд рабочего времени"_cp,
                                                .field = {7, 0, 999999},
                                                .publishedBy = "3.1"}),
    StoredAt<&ProjectData::dskCalculation>({.name = "dskCalculation", .label = "Расчет по ДСК"_cp, .field = {2, 0, 1}}),
    StoredAt<&ProjectData::shiftsPerDay>(
        {.name = "shiftsPerDay", .label = "Количество смен за сутки"_cp, .field = {4, 0, 100}}),
    StoredAt<&ProjectData::extraFundPercent>(
        {.name = "extraFundPercent", .label = "Процент отчислений в доп. фонд"_cp, .field = {7, 0, 100}}),
    StoredAt<&ProjectData::transportPercent>(
        {.name = "transportPercent", .label = "Процент отчислений на транспортировку"_cp, .field = {7, 0, 100}}),
    StoredAt<&ProjectData::installationPercent>(
        {.name = "installationPercent", .label = "Процент отчислений на монтаж обор-ия"_cp, .field = {7, 0, 100}}),
    StoredAt<&ProjectData::structuresDepreciationRate>(
        {.name = "structuresDepreciationRate", .label = "Норма амортизации сооружений"_cp, .field = {7, 0, 100}}),

    StoredAt<&SectionSummary::annualOutput>({.name = "summary.annualOutput",
                                             .label = "Годовой объем продукции"_cp,
                                             .field = {11, 0, kSummaryMaximum},
                                             .publishedBy = "1"}),
    StoredAt<&SectionSummary::rawMaterialCost>({.name = "summary.rawMaterialCost",
                                                .label = "Затраты на сырье и материалы"_cp,
                                                .field = {14, 0, kSummaryMaximum},
                                                .publishedBy = "1"}),
    StoredAt<&SectionSummary::specialistsPayFund>({.name = "summary.specialistsPayFund",
                                                   .label = "Фонд заработной платы служащих"_cp,
                                                   .field = {14, 0, kSummaryMaximum},
                                                   .publishedBy = "4"}),
    StoredAt<&SectionSummary::structuresDepreciation>({.name = "summary.structuresDepreciation",
                                                       .label = "Сумма аморт. отчислений кап. сооружений"_cp,
                                                       .field = {14, 0, kSummaryMaximum},
                                                       .publishedBy = "6"}),
    StoredAt<&SectionSummary::structuresRepairCost>({.name = "summary.structuresRepairCost",
                                                     .label = "Стоимость текущих ремонтов кап. сооружений"_cp,
                                                     .field = {14, 0, kSummaryMaximum},
                                                     .publishedBy = "6"}),
    StoredAt<&SectionSummary::workersPayFund>({.name = "summary.workersPayFund",
                                               .label = "Годовой фонд зарплаты рабочих"_cp,
                                               .field = {14, 0, kSummaryMaximum},
                                               .publishedBy = "3.2"}),
    StoredAt<&SectionSummary::lightingCost>({.name = "summary.lightingCost",
                                             .label = "Расходы на освещение"_cp,
                                             .field = {14, 0, kSummaryMaximum},
                                             .publishedBy = "2.1.1"}),
    StoredAt<&SectionSummary::fuelCost>({.name = "summary.fuelCost",
                                         .label = "Затраты на топливо"_cp,
                                         .field = {14, 0, kSummaryMaximum},
                                         .publishedBy = "2.2"}),
    StoredAt<&SectionSummary::electricityCost>({.name = "summary.electricityCost",
                                                .label = "Расходы на электроэнергию без освещения"_cp,
                                                .field = {14, 0, kSummaryMaximum},
                                                .publishedBy = "2.1"}),
    StoredAt<&SectionSummary::workersExtraPayFund>({.name = "summary.workersExtraPayFund",
                                                    .label = "Дополнительный фонд заработной платы рабочих"_cp,
                                                    .field = {14, 0, kSummaryMaximum},
                                                    .publishedBy = "3.2"}),
    StoredAt<&SectionSummary::equipmentCost>({.name = "summary.equipmentCost",
                                              .label = "Расходы на оборудование"_cp,
                                              .field = {14, 0, kSummaryMaximum},
                                              .publishedBy = "5"}),
    StoredAt<&SectionSummary::workersHeadcount>({.name = "summary.workersHeadcount",
                                                 .label = "Численность рабочих"_cp,
                                                 .field = {7, 0, 999999},
                                                 .publishedBy = "3.2"}),
    StoredAt<&SectionSummary::specialistsHeadcount>({.name = "summary.specialistsHeadcount",
                                                     .label = "Численность специалистов"_cp,
                                                     .field = {7, 0, 999999},
                                                     .publishedBy = "4"}),

    StoredAt<&ProjectData::mainEquipmentCount>({.name = "mainEquipmentCount",
                                                .label = "Количество стандартных типов оборудования"_cp,
                                                .field = {0, 0, kEquipmentCapacity}}),
    StoredAt<&EquipmentRow::name>({.name = "equipment.name", .label = "Наименование"_cp, .field = {21, 0, 0}}),
    StoredAt<&EquipmentRow::count>({.name = "equipment.count", .label = "Количество"_cp, .field = {5, 0, 9999}}),
    StoredAt<&EquipmentRow::price>({.name = "equipment.price", .label = "Цена"_cp, .field = {12, 0, 90100100}}),
    StoredAt<&EquipmentRow::power>(
        {.name = "equipment.power", .label = "Мощность"_cp, .field = {7, 0, 999}, .standardRowsOnly = true}),
    StoredAt<&EquipmentRow::efficiency>(
        {.name = "equipment.efficiency", .label = "КПД"_cp, .field = {7, 0, 100}, .standardRowsOnly = true}),
    StoredAt<&EquipmentRow::serviceNorm>(
        {.name = "equipment.serviceNorm", .label = "Норма обслуж"_cp, .field = {7, 0, 99}, .decimals = 3}),
    StoredAt<&EquipmentRow::depreciationRate>(
        {.name = "equipment.depreciationRate", .label = "Норма амортизации"_cp, .field = {6, 0, 99}}),

    StoredAt<&ProjectData::professionCount>(
        {.name = "professionCount", .label = "Количество профессий"_cp, .field = {0, 0, kProfessionCapacity}}),
    StoredAt<&ProfessionRow::name>(
        {.name = "professions.name", .label = "Наименование профессии"_cp, .field = {21, 0, 0}}),
    StoredAt<&ProfessionRow::attendanceStaff>(
        {.name = "professions.attendanceStaff", .label = "Явочный штат в смену"_cp, .field = {8, 0, 9999}}),
    StoredAt<&ProfessionRow::grade>({.name = "professions.grade", .label = "Разряд"_cp, .field = {4, 0, 999}}),
    StoredAt<&ProfessionRow::tariffRate>(
        {.name = "professions.tariffRate", .label = "Часовая тарифная ставка"_cp, .field = {6, 0, 99}}),
    StoredAt<&ProfessionRow::bonusPercent>(
        {.name = "professions.bonusPercent", .label = "Размер премии"_cp, .field = {7, 0, 999}}),
    StoredAt<&ProfessionRow::nightHours>(
        {.name = "professions.nightHours", .label = "Часов ночного времени в год"_cp, .field = {7, 0, 999999}}),
    StoredAt<&ProfessionRow::eveningHours>(
        {.name = "professions.eveningHours", .label = "Часов вечернего времени в год"_cp, .field = {7, 0, 999999}}),
    StoredAt<&ProfessionRow::extraPay>(
        {.name = "professions.extraPay", .label = "Размер доплат"_cp, .field = {8, 0, 9999}}),

    StoredAt<&ProjectData::positionCount>(
        {.name = "positionCount", .label = "Количество должностей"_cp, .field = {0, 0, kPositionCapacity}}),
    StoredAt<&PositionRow::name>({.name = "positions.name", .label = "Наименование должности"_cp, .field = {21, 0, 0}}),
    StoredAt<&PositionRow::headcount>(
        {.name = "positions.headcount", .label = "Количество"_cp, .field = {6, 0, 99999}}),
    StoredAt<&PositionRow::monthlySalary>(
        {.name = "positions.monthlySalary", .label = "Должностной оклад"_cp, .field = {10, 0, 999999}}),

    StoredAt<&ProjectData::structureCount>(
        {.name = "structureCount", .label = "Количество сооружений"_cp, .field = {0, 0, kStructureCapacity}}),
    StoredAt<&StructureRow::name>(
        {.name = "structures.name", .label = "Наименование сооружения"_cp, .field = {21, 0, 0}}),
    StoredAt<&StructureRow::volume>(
        {.name = "structures.volume", .label = "Объем"_cp, .field = {12, 0, 99999999}, .decimals = 1}),
    StoredAt<&StructureRow::pricePerCubicMetre>(
        {.name = "structures.pricePerCubicMetre", .label = "Цена 1 куб.метра"_cp, .field = {10, 0, 999999}}),

    StoredAt<&ProjectData::lampCount>(
        {.name = "lampCount", .label = "Количество видов ламп"_cp, .field = {0, 0, kLampCapacity}}),
    StoredAt<&LampRow::count>({.name = "lamps.count", .label = "Количество"_cp, .field = {5, 0, 9999}}),
    StoredAt<&LampRow::power>({.name = "lamps.power", .label = "Мощность, кВт"_cp, .field = {7, 0, 999}}),
};

std::span<const StoredValue> StoredValues();

constexpr bool IsPublished(const StoredValue& value) { return !value.publishedBy.empty(); }
constexpr bool IsColumn(const StoredValue& value) {
  return value.record != StoredRecord::Project && value.record != StoredRecord::Summary;
}

// The place in the table of the entry of that name (a column's, not one
// of its rows); the table's size for none.
constexpr std::size_t StoredIndex(std::string_view name) {
  std::size_t i = 0;
  while (i < std::size(kStoredValues) && kStoredValues[i].name != name) ++i;
  return i;
}

// The entry of that name (a column's, not one of its rows); null for none.
constexpr const StoredValue* FindStoredValue(std::string_view name) {
  const std::size_t i = StoredIndex(name);
  return i < std::size(kStoredValues) ? &kStoredValues[i] : nullptr;
}

// The entry of that name, for the definitions of the screens: a name the
// table does not hold does not compile. Found by its place, not by
// pointer: g++ with the undefined-behaviour sanitizer cannot compare a
// pointer with null at compile time.
consteval const StoredValue& Stored(std::string_view name) {
  const std::size_t i = StoredIndex(name);
  if (i == std::size(kStoredValues)) throw "no stored value of that name";
  return kStoredValues[i];
}

// The entry and row a name gives: a value's own name or a whole column's
// (row 0), or a row of a column ("equipment.3.price", a row the table
// has); null for any other name.
const StoredValue* FindStoredValue(std::string_view name, int& row);
// "equipment.3.price" for row 3 of that column; a value's own name for
// row 0 or a value of its own.
std::string StoredValueName(const StoredValue& value, int row);
// The name within its record or row: "fuelCost" of "summary.fuelCost",
// "price" of "equipment.price".
std::string_view FieldName(const StoredValue& value);
// What a row of its table is called: "Оборудование"; empty for a value of
// its own.
std::string_view RowLabel(const StoredValue& value);
// How many rows of its table a column has in that project (the table's
// count, or the standard rows' count, within the table); 0 for a value of
// its own.
int RowsInUse(const StoredValue& value, const ProjectData& project);
// The line of the data file that holds it, of that row for a column; 0
// for a row outside the table.
int DataFileLine(const StoredValue& value, int row, ProjectData& project);
// A number as that project holds it (an undefined one as its -1), read
// without a place to write; NaN for a text or a row outside the table.
Real StoredNumber(const StoredValue& value, const ProjectData& project, int row = 0);
// A text as that project holds it; empty for a number or a row outside
// the table.
std::string_view StoredText(const StoredValue& value, const ProjectData& project, int row = 0);
