#pragma once
// The command line's own bytes. Qt decodes arguments as UTF-8, and a file name that is not
// valid UTF-8 (an older system's "café" in Latin-1, say) would come back damaged; a path taken
// from the command line is looked up here in the bytes the program was given.

#include <string>

#include <QString>

namespace orvan {

// Keeps the program's arguments (main's argc and argv; they live as long as the program).
void KeepNativeArguments(int argc, char** argv);

// The original bytes of the argument Qt decoded as argument; its UTF-8 form when none matches.
std::string NativeArgument(const QString& argument);

} // namespace orvan
