// VELTAROK's main menu: its fifteen items and what each runs.
#pragma once
#include <span>

#include "ui/action_menu.h"
#include "veltarok/data/project.h"

// The items in menu order, the exit last; they work on the current project.
std::span<const ActionItem<ProjectData>> MainMenuItems();
// The menu over the title screen until the exit is confirmed; it opens on
// mainMenuChoice and keeps it on the item last chosen.
void RunVeltarokMainMenu();
