#include "shell/main_menu.h"

#include "shell/shell.h"

void LoadStartupDataFile() {}

void RunMainMenuItem(int item) {
  switch (item) {
    case 14:
      ShowAboutScreen();
      break;
    default:
      // Items whose screens are not built yet return to the menu.
      break;
  }
}
