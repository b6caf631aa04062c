#include "platform/desktop/DlLibraryLoader.h"

#include <dlfcn.h>

#include <filesystem>

namespace orvan::platform {

void* DlLibraryLoader::Open(const std::string& fileName) const
{
    for (const auto& folder : folders_) {
        const std::string path = folder + "/" + fileName;
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
                return handle;
    }
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::optional<int32_t> DlLibraryLoader::Call(const std::string& fileName, const char* name, Prompt prompt,
                                             void* context)
{
    void* handle = Open(fileName);
    if (!handle)
        return std::nullopt;
    std::optional<int32_t> result;
    if (prompt) {
        using SetPrompt = void (*)(Prompt, void*);
        if (auto set = reinterpret_cast<SetPrompt>(dlsym(handle, "OrvanSetOverwritePrompt")))
            set(prompt, context);
    }
    using EntryPoint = int32_t (*)();
    if (auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, name)))
        result = entry();
    dlclose(handle);
    return result;
}

std::optional<int32_t> DlLibraryLoader::CallUnregisterServer(const std::string& fileName)
{
    return Call(fileName, "DllUnregisterServer");
}

std::optional<int32_t> DlLibraryLoader::CallRegisterServer(const std::string& fileName)
{
    return Call(fileName, "DllRegisterServer");
}

std::string DlLibraryLoader::ProgramFolder()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

std::vector<std::string> DlLibraryLoader::DesktopLibraryFolders()
{
    const std::string self = ProgramFolder();
    return {self, self + "/../bin", self + "/../" ORVAN_DESKTOP_LIBRARY_DIR};
}

} // namespace orvan::platform
