// The four libraries loaded as an installer loads them, registering into a temporary XDG data
// folder; the desktop's own tools then resolve a scan file to its type.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/support/TempFolder.h"
#include "core/PurgeComponents.h"
#include "platform/desktop/DlLibraryLoader.h"
#include "shellext/DesktopRegistration.h"
#include "tests/support/RecordingReporter.h"

namespace orvan::shellext {
namespace {

namespace fs = std::filesystem;
using orvan::testing::TempFolder;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a command line built only from the test's own folder names; returns its first line.
std::string FirstLineOf(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buf[256];
    while (pipe && fgets(buf, sizeof buf, pipe.get()))
        out += buf;
    return out.substr(0, out.find('\n'));
}

class DesktopRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }

    std::string QueryType(const std::string& file)
    {
        return FirstLineOf("XDG_DATA_HOME='" + data.Path() + "' xdg-mime query filetype '" + file + "' 2>&1");
    }

    TempFolder data;
    TempFolder files;
    platform::DlLibraryLoader loader{{ORVAN_DESKTOP_LIBRARY_DIR}};
};

int AnswerNo(const char*, void* asked)
{
    ++*static_cast<int*>(asked);
    return 0;
}

int AnswerYes(const char*, void* asked)
{
    ++*static_cast<int*>(asked);
    return 1;
}

TEST_F(DesktopRegistration, RegisterResolvesTheTypesAndUnregisterRemovesEverything)
{
    for (const auto& s : kExtensions)
        ASSERT_EQ(loader.CallRegisterServer(LibraryFileName(s)), 0) << s.library;

    for (const auto& s : kExtensions)
        for (const auto& path : RegistrationFiles(s, data.Path()))
            EXPECT_TRUE(fs::exists(path)) << path;

    const std::string scan = files.Write("part.osc", "1 0 0 0\r\n");
    const std::string model = files.Write("part.omd", std::string("\x78\xda\x03\x00\x00\x00\x00\x01", 8));
    EXPECT_EQ(QueryType(scan), "application/x-orvan-osc");
    EXPECT_EQ(QueryType(model), "application/x-orvan-omd");

    // The thumbnailer entries name a program that exists.
    for (const auto& s : kExtensions) {
        if (s.kind != ExtensionKind::Thumbnail)
            continue;
        const std::string entry = ReadAll(RegistrationFiles(s, data.Path())[1]);
        const auto start = entry.find("TryExec=") + 8;
        const std::string program = entry.substr(start, entry.find('\n', start) - start);
        EXPECT_TRUE(fs::exists(program)) << program;
        EXPECT_NE(entry.find("MimeType=" + MimeTypeOf(s) + ";"), std::string::npos);
        EXPECT_NE(entry.find(s.classId), std::string::npos);
    }

    for (const auto& s : kExtensions)
        ASSERT_EQ(loader.CallUnregisterServer(LibraryFileName(s)), 0) << s.library;
    for (const auto& s : kExtensions)
        for (const auto& path : RegistrationFiles(s, data.Path()))
            EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_NE(QueryType(scan), "application/x-orvan-osc");
    // Nothing of ours is left in the generated database either.
    for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
        EXPECT_EQ(fs::relative(entry.path(), data.Path()).string().find("orvan"), std::string::npos)
            << entry.path();
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadAll(entry.path().string()).find("x-orvan"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(DesktopRegistration, SecondRegistrationAsksBeforeOverwriting)
{
    const auto& s = kExtensions[0];
    ASSERT_EQ(loader.CallRegisterServer(LibraryFileName(s)), 0);
    const std::string entryPath = RegistrationFiles(s, data.Path())[1];
    std::ofstream(entryPath, std::ios::app) << "# edited by the user\n";

    int asked = 0;
    ASSERT_EQ(loader.Call(LibraryFileName(s), "DllRegisterServer", AnswerNo, &asked), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(ReadAll(entryPath).find("# edited by the user"), std::string::npos);

    ASSERT_EQ(loader.Call(LibraryFileName(s), "DllRegisterServer", AnswerYes, &asked), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReadAll(entryPath).find("# edited by the user"), std::string::npos);
}

TEST_F(DesktopRegistration, ClassObjectsAreNotHandedOut)
{
    for (const auto& s : kExtensions) {
        void* object = &object;
        const auto result = loader.Call(LibraryFileName(s), "DllCanUnloadNow");
        EXPECT_EQ(result, 0);
        // DllGetClassObject takes arguments: call it directly.
        void* handle = dlopen((std::string(ORVAN_DESKTOP_LIBRARY_DIR) + "/" + LibraryFileName(s)).c_str(), RTLD_NOW);
        ASSERT_NE(handle, nullptr);
        using GetClassObject = int32_t (*)(const void*, const void*, void**);
        auto get = reinterpret_cast<GetClassObject>(dlsym(handle, "DllGetClassObject"));
        ASSERT_NE(get, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(get(nullptr, nullptr, &object)), 0x80040111u);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(get(nullptr, nullptr, nullptr)), 0x80004003u);
        dlclose(handle);
    }
}

TEST_F(DesktopRegistration, PurgeUnregistersAllFourOrSaysWhichFailed)
{
    orvan::testing::RecordingReporter reporter;
    EXPECT_TRUE(PurgeComponents(loader, reporter));
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{"Uninstalled Utility Components"});
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Plain);

    orvan::testing::RecordingReporter missing;
    platform::DlLibraryLoader nowhere({files.Path()});
    EXPECT_FALSE(PurgeComponents(nowhere, missing));
    EXPECT_EQ(missing.MessageTexts(), (std::vector<std::string>{
                                          "liboscThumbExt.so Uninstall of Utility Components Failed",
                                          "libomdPropSheet.so Uninstall of Utility Components Failed",
                                          "liboscPropSheet.so Uninstall of Utility Components Failed",
                                          "libomdThumbExt.so Uninstall of Utility Components Failed",
                                      }));
}

} // namespace
} // namespace orvan::shellext
