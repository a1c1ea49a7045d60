// Main menu items 11 and 12: saving the data to a data file and loading
// them from one. A file that cannot be written or read gives the file
// alert and leaves the data in memory as they were; a name holding * or ?
// is refused by both.
#pragma once

void SaveDataFile();
void LoadDataFile();
