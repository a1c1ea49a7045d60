// A random but plausible plant made from a data file, for the tests of
// the command line: random_plant FROM.DAT SEED NEW.DAT
#include <cstdlib>

#include "tests/veltarok/plants.h"
#include "veltarok/data/datafile.h"

int main(int argc, char** argv) {
  if (argc != 4) return 64;
  ProjectData from, plant;
  SetProductIdentity(from);
  ResetProjectData(from);
  if (!ReadDataFile(argv[1], from).ok()) return 2;
  if (!RandomPlant(from, static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)), plant)) return 1;
  return WriteDataFile(argv[3], plant).ok() ? 0 : 74;
}
