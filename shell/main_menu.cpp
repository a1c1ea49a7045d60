/*
 * Turns main menu numbers into calls of the section screens, report commands and data file
 * commands. RunVeltarok passes each choice except exit and redraws the title screen afterwards, so
 * the screens need not restore it. The numbers must stay in step with the texts in InitMainMenu.
 */
#include "shell/main_menu.h"

#include "data/datafile.h"
#include "report/commands.h"
#include "report/errors.h"
#include "report/full_report.h"
#include "sections/section1.h"
#include "sections/section2.h"
#include "sections/section3.h"
#include "sections/section4.h"
#include "sections/section5.h"
#include "sections/section6.h"
#include "sections/section7.h"
#include "shell/shell.h"

void LoadStartupDataFile() { LoadDefaultDataFile(); }

void RunMainMenuItem(int item) {
  switch (item) {
    case 1:
      RunSection1Form();
      break;
    case 2:
      FuelEnergyMenu();
      break;
    case 3:
      WorkersMenu();
      break;
    case 4:
      SpecialistsScreen();
      break;
    case 5:
      EquipmentSectionScreen();
      break;
    case 6:
      RunSection6Form();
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
    // Exit is handled in RunVeltarok before this function is called; a number without a case does
    // nothing.
    default:
      break;
  }
}
