// Section 7: the cost price and the technical-economic indicators, shown
// and overwritten from the section summary.
#pragma once

struct FormDescription;

void DrawSection7Values();
void DrawSection7Screen();
// The section 7 form; returns on its exit item.
void RunSection7Form();
const FormDescription& Section7Form();
