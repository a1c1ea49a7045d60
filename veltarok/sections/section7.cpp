#include "veltarok/sections/section7.h"

#include <array>

#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "veltarok/sections/form.h"

namespace {
constexpr int32 kMaxAmount = 2000000000;
constexpr std::string_view kNotCalculated = "Не рассчитано"_cp;

constexpr ValueItem Money(Real* field) {
  return {.value = field,
          .unit = " рублей"_cp,
          .undefinedText = kNotCalculated,
          .input = {14, 0, kMaxAmount},
          .hintUnit = " рублей"_cp,
          .eraseWidth = 21};
}

constexpr ValueItem Headcount(int32* field) {
  return {.value = field, .unit = " человек"_cp, .input = {7, 0, 999999}, .hintUnit = " человек"_cp};
}

constexpr std::array<ValueItem, 13> kValues = {{
    {.value = &gProject.summary.annualOutput,
     .unit = " тонн"_cp,
     .undefinedText = kNotCalculated,
     .input = {11, 0, kMaxAmount},
     .hintUnit = " тонн"_cp,
     .eraseWidth = 16},
    {.value = &gProject.summary.lightingCost,
     .unit = " рублей"_cp,
     .undefinedText = kNotCalculated,
     .zeroText = "Не считать"_cp,
     .input = {14, 0, kMaxAmount},
     .hintUnit = " рублей, ~0~ - не считать освещение"_cp,
     .eraseWidth = 21},
    Money(&gProject.summary.specialistsPayFund),
    Money(&gProject.summary.structuresDepreciation),
    Money(&gProject.summary.structuresRepairCost),
    Money(&gProject.summary.workersPayFund),
    Money(&gProject.summary.rawMaterialCost),
    Money(&gProject.summary.fuelCost),
    Money(&gProject.summary.electricityCost),
    Money(&gProject.summary.workersExtraPayFund),
    Money(&gProject.summary.equipmentCost),
    Headcount(&gProject.summary.workersHeadcount),
    Headcount(&gProject.summary.specialistsHeadcount),
}};

constexpr ValueWindow kValueWindow = {54, 6, 77, 20, kValues};

constexpr std::array<FormItem, 15> kItems = {{
    EditValueItem("Годовой объем продукции"_cp, 1),
    EditValueItem("Расходы на освещение"_cp, 2),
    EditValueItem("Фонд заработной платы служащих"_cp, 3),
    EditValueItem("Сумма аморт. отчислений кап. сооружений"_cp, 4),
    EditValueItem("Стоимость текущих ремонтов кап. сооружений"_cp, 5),
    EditValueItem("Годовой фонд зарплаты рабочих"_cp, 6),
    EditValueItem("Затраты на сырье и материалы"_cp, 7),
    EditValueItem("Затраты на топливо"_cp, 8),
    EditValueItem("Расходы на электроэнергию без освещения"_cp, 9),
    EditValueItem("Дополнительный фонд заработной платы рабочих"_cp, 10),
    EditValueItem("Расходы на оборудование"_cp, 11),
    EditValueItem("Численность рабочих"_cp, 12),
    EditValueItem("Численность специалистов"_cp, 13),
    CalculateItem(BlockId::Block7),
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {2, 6, 51, 22, kItems, DrawSection7Screen, &kValueWindow};
}  // namespace

void DrawSection7Values() { DrawValueWindow(kValueWindow); }

void DrawSection7Screen() { DrawSectionScreen("РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ И ТЭП"_cp, DrawSection7Values); }

void RunSection7Form() { RunForm(kForm); }

const FormDescription& Section7Form() { return kForm; }
