// Where the lines of a copy's or a restore's log go (the screen, as a
// console shows them, or any other writer: standard output), and who may
// stop the work.
#pragma once
#include <functional>
#include <string_view>

struct CopyLog {
  std::function<void(std::string_view cp866Line)> line;
  // Asked as the work goes on; true stops it. None: it is never stopped.
  std::function<bool()> stopped{};
};
