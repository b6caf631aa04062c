#pragma once
// LibraryLoader over dlopen: the given folders first, then the system's search order.

#include <string>
#include <vector>

#include "core/PurgeComponents.h"

namespace orvan::platform {

class DlLibraryLoader : public LibraryLoader {
public:
    explicit DlLibraryLoader(std::vector<std::string> folders) : folders_(std::move(folders)) {}

    std::optional<int32_t> CallUnregisterServer(const std::string& fileName) override;
    std::optional<int32_t> CallRegisterServer(const std::string& fileName);

    // Calls a library's entry point `name` taking no arguments and returning a result code;
    // before it, hands `prompt` to the library's overwrite question when it has one.
    using Prompt = int (*)(const char* question, void* context);
    std::optional<int32_t> Call(const std::string& fileName, const char* name, Prompt prompt = nullptr,
                                void* context = nullptr);

    // The folder of the running program.
    static std::string ProgramFolder();
    // Where the desktop libraries are looked for: beside the program (a build folder), and in
    // the installed layout's library folder.
    static std::vector<std::string> DesktopLibraryFolders();

private:
    void* Open(const std::string& fileName) const;
    std::vector<std::string> folders_;
};

} // namespace orvan::platform
