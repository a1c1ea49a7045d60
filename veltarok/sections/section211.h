// Section 2.1.1: the lighting cost, from the lamp table; reached from the
// electricity screen.
#pragma once
#include "veltarok/data/project.h"
#include "veltarok/sections/table_window.h"

struct FormDescription;

void DrawLightingValues();
void DrawLampWindow();
void DrawLightingScreen();
// Edits lamp row k field by field.
void LampEditor(int k);
// The lighting form; returns on its exit item.
void LightingScreen();
const FormDescription& LightingForm();
const TableDescription<LampRow, kLampCapacity>& LampTable();
