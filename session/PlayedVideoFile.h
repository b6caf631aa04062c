#pragma once
// Which player files are played and which are stepped frame by frame during a scan session.

#include <string>

namespace orvan {

// True when the name ends in exactly ".wmv" (such files are played, others stepped).
inline bool IsPlayedVideoFile(const std::string& name)
{
    const size_t dot = name.find_last_of("./\\");
    return dot != std::string::npos && name[dot] == '.' && name.compare(dot, std::string::npos, ".wmv") == 0;
}

} // namespace orvan
