// The shell's own screens: the title screen under the main menu, the
// about screen, the help text and the question before the exit.
#pragma once

void DrawTitleScreen();
void ShowAboutScreen();
// Main menu item 13: the help text from the current directory, else from
// the program's data directory.
void ShowHelpText();
bool ConfirmExit();
