/*
 * Stores main's argument pointers and, for an argument Qt has decoded, finds the raw bytes it came
 * from.
 */
#include "app/shell/NativeArguments.h"

#include <QFile>

namespace orvan {
namespace {

int savedCount = 0;
char** savedArguments = nullptr;

} // namespace

void KeepNativeArguments(int argc, char** argv)
{
    savedCount = argc;
    savedArguments = argv;
}

std::string NativeArgument(const QString& argument)
{
    // Index 0, the program itself, is skipped, and the first matching argument wins.
    for (int i = 1; i < savedCount; ++i)
        if (QFile::decodeName(savedArguments[i]) == argument)
            return savedArguments[i];
    return QFile::encodeName(argument).toStdString();
}

} // namespace orvan
