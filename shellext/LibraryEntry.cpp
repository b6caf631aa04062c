// The four entry points every desktop integration library exports, as an in-process server
// with nothing to hand out. Built once per library; ORVAN_EXTENSION_INDEX picks its settings.

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shellext/DesktopRegistration.h"

#ifndef ORVAN_EXTENSION_INDEX
#error "ORVAN_EXTENSION_INDEX selects the library's settings"
#endif

extern char** environ;

namespace {
namespace fs = std::filesystem;
using orvan::shellext::ExtensionKind;

constexpr int32_t S_OK = 0;
constexpr auto E_FAIL = static_cast<int32_t>(0x80004005u);
constexpr auto E_POINTER = static_cast<int32_t>(0x80004003u);
constexpr auto CLASS_E_CLASSNOTAVAILABLE = static_cast<int32_t>(0x80040111u);

const orvan::shellext::ExtensionSettings& Settings()
{
    return orvan::shellext::kExtensions[ORVAN_EXTENSION_INDEX];
}

using PromptFunction = int (*)(const char* question, void* context);
PromptFunction g_prompt = nullptr;
void* g_promptContext = nullptr;

std::string DataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    return {};
}

// The handler program: beside this library, or in the bin folder of the same installation;
// otherwise its bare name, found through PATH.
std::string HandlerPath()
{
    const char* program =
        Settings().kind == ExtensionKind::Thumbnail ? "orvan-thumbnailer" : "orvan-properties";
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&HandlerPath), &info) && info.dli_fname) {
        const fs::path dir = fs::absolute(info.dli_fname).parent_path();
        for (const fs::path& candidate : {dir / program, dir / ".." / "bin" / program, dir / ".." / ".." / "bin" / program}) {
            std::error_code ec;
            if (fs::exists(candidate, ec))
                return fs::weakly_canonical(candidate, ec).string();
        }
    }
    return program;
}

// Rebuilds the user's MIME database so the file manager sees the change at once. Runs the tool
// directly (no shell); a missing tool is not an error.
void UpdateMimeDatabase(const std::string& dataHome)
{
    const std::string mimeDir = dataHome + "/mime";
    std::error_code ec;
    if (!fs::exists(mimeDir + "/packages", ec))
        return;
    char tool[] = "update-mime-database";
    std::string dir = mimeDir;
    char* argv[] = {tool, dir.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, tool, nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t DllGetClassObject(const void*, const void*, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

__attribute__((visibility("default"))) int32_t DllCanUnloadNow()
{
    return S_OK;
}

__attribute__((visibility("default"))) int32_t DllRegisterServer()
{
    const std::string dataHome = DataHome();
    const orvan::shellext::OverwritePrompt prompt = [](const std::string& question) {
        return g_prompt && g_prompt(question.c_str(), g_promptContext) != 0;
    };
    const auto result = orvan::shellext::Register(Settings(), {dataHome, HandlerPath()}, prompt);
    if (result == orvan::shellext::RegistrationResult::Failed)
        return E_FAIL;
    UpdateMimeDatabase(dataHome);
    return S_OK;
}

__attribute__((visibility("default"))) int32_t DllUnregisterServer()
{
    const std::string dataHome = DataHome();
    if (dataHome.empty() || !orvan::shellext::Unregister(Settings(), dataHome))
        return E_FAIL;
    UpdateMimeDatabase(dataHome);
    return S_OK;
}

// Sets who answers "Extension already registered. Overwrite?" (non-zero = Yes). Without a
// prompt the existing entry is kept.
__attribute__((visibility("default"))) void OrvanSetOverwritePrompt(PromptFunction prompt, void* context)
{
    g_prompt = prompt;
    g_promptContext = context;
}

} // extern "C"
