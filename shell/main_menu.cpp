#include "shell/main_menu.h"

#include "data/datafile.h"
#include "report/commands.h"
#include "report/errors.h"
#include "report/full_report.h"
#include "sections/section1.h"
#include "sections/section7.h"
#include "shell/shell.h"

void LoadStartupDataFile() { LoadDefaultDataFile(); }

void RunMainMenuItem(int item) {
  switch (item) {
    case 1:
      RunSection1Form();
      break;
    case 7:
      RunSection7Form();
      break;
    case 8:
      CreateFullReport();
      break;
    case 9:
      ViewReport();
      break;
    case 10:
      PrintReport();
      break;
    case 11:
      SaveDataFile();
      break;
    case 12:
      LoadDataFile();
      break;
    case 13:
      ShowHelpText();
      break;
    case 14:
      ShowAboutScreen();
      break;
    default:
      // Sections 2 to 6 have no screens yet: the item returns to the menu.
      break;
  }
}
