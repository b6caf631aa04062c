#pragma once
// Where the scanner keeps its data: the user's documents folder (the home folder when there is
// none) followed by "ORVAN3DScanner/", and the folder of the running program.

#include <string>

namespace orvan {

std::string UserDataFolder();       // ends with "/"
std::string RunningProgramFolder(); // ends with "/"

} // namespace orvan
