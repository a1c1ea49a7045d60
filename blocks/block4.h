// Block 4: the yearly pay fund of the salaried specialists. Publishes
// specialistsPayFund and specialistsHeadcount.
#pragma once
#include <string_view>

// False when the block file could not be written.
bool CalcBlock4(std::string_view fileName);
