// Section 2.2: the fuel estimate of the drying of ore.
#pragma once

struct FormDescription;

void DrawFuelValues();
void DrawFuelScreen();
// The fuel form; returns on its exit item.
void FuelScreen();
const FormDescription& FuelForm();
