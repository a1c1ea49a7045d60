#pragma once

// Start-up step: "DEFAULT.DAT" loaded when it can be opened.
void LoadStartupDataFile();
// Runs the action of main menu items 1..14.
void RunMainMenuItem(int item);
