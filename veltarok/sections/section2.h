// Section 2: the costs of fuel and energy. Its menu leads to the
// electricity screen (and from there to the lighting screen) and to the
// fuel screen.
#pragma once

void DrawFuelEnergyScreen();
// The section 2 menu; returns on its exit item.
void FuelEnergyMenu();
