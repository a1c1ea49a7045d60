#pragma once
#include <cstdint>

// The floating-point type of all money, tonnage, rate and percentage values.
using Real = double;
using int16 = std::int16_t;
using int32 = std::int32_t;

// Which program the kit serves: VELTAROK's line editor shows an initial
// "-1" (an undefined value) as an empty field, K_Sunduk's does not.
enum class UiProgram { Veltarok, KSunduk };
extern UiProgram gUiProgram;
