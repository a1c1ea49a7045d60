#pragma once
#include <cstdint>

// The floating-point type of all money, tonnage, rate and percentage values.
using Real = double;
using int16 = std::int16_t;
using int32 = std::int32_t;
