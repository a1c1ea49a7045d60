// Creating a copy: the copy directory of the working description, the
// masked files and ksd_info in it, with the copy log on screen.
#pragma once

void DrawCopyLog();
void CreateCopy();
