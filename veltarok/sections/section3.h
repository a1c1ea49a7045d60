// Section 3: the workers' staff and pay fund, a sub-menu of two forms.
#pragma once

// The section 3 sub-menu; returns on its exit item.
void WorkersMenu();
