// Section 1: the production programme.
#pragma once

struct FormDescription;

void DrawSection1Values();
void DrawSection1Screen();
// The section 1 form; returns on its exit item.
void RunSection1Form();
const FormDescription& Section1Form();
