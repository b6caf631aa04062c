#pragma once
// What the window asks of the desktop: open an address in the browser, start a program. Behind
// an interface so that tests see what would have been opened.

#include <string>
#include <vector>

namespace orvan {

class DesktopActions {
public:
    virtual ~DesktopActions() = default;
    // Opens a web address or a file:// address with the desktop's handler; false when none
    // could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts a program, detached; 0 or the errno that kept it from starting.
    virtual int StartProgram(const std::string& path, const std::vector<std::string>& arguments) = 0;
};

class QtDesktopActions : public DesktopActions {
public:
    bool OpenUrl(const std::string& url) override;
    int StartProgram(const std::string& path, const std::vector<std::string>& arguments) override;
};

} // namespace orvan
