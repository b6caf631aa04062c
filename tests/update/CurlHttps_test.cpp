// The libcurl downloader over HTTPS: a server with its own certificate is reached when that
// certificate is trusted and refused when it is not or names another host; redirects may not
// leave https.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "ScoutFakes.h"
#include "platform/http/CurlDownloader.h"
#include "update/DownloadProgress.h"

namespace orvan::update::testing {
namespace {

namespace fs = std::filesystem;

// python3 running https_server.py over a folder; ended with the test.
class HttpsServer {
public:
    HttpsServer(const fs::path& folder, const fs::path& certificate, const fs::path& key)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string script = ORVAN_TEST_SOURCE_DIR "/https_server.py";
            ::execlp("python3", "python3", script.c_str(), folder.c_str(), certificate.c_str(), key.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::FILE* reading = ::fdopen(out[0], "r");
        if (reading != nullptr) {
            if (std::fscanf(reading, "%d", &port_) != 1)
                port_ = 0;
            std::fclose(reading);
        }
    }
    ~HttpsServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

class CurlHttps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("no_proxy", "*", 1);
        folder_ = fs::temp_directory_path() / ("orvan_https_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "site");
        fs::create_directories(folder_ / "data");
        const std::string make_certificate =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
            "/CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (folder_ / "key.pem").string() + "' -out '" + (folder_ / "cert.pem").string() + "' 2>/dev/null";
        if (std::system(make_certificate.c_str()) != 0)
            GTEST_SKIP() << "openssl cannot make a certificate here";
        std::ofstream(folder_ / "site" / "cvpb.txt", std::ios::binary) << "1\r\n0\r\n7\r\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string ReadData(const char* name) const
    {
        std::ifstream in(folder_ / "data" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CurlDownloader& Trusting()
    {
        if (!trusting_) {
            CurlDownloaderOptions options;
            options.ca_file = (folder_ / "cert.pem").string();
            trusting_ = std::make_unique<CurlDownloader>(options);
        }
        return *trusting_;
    }

    fs::path folder_;
    RecordingView view_;
    RecordingBoxes boxes_;
    std::unique_ptr<CurlDownloader> trusting_;
};

TEST_F(CurlHttps, TrustedCertificateDownloadsAndUntrustedIsRefused)
{
    HttpsServer server(folder_ / "site", folder_ / "cert.pem", folder_ / "key.pem");
    ASSERT_GT(server.Port(), 0) << "the https server did not start";
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/cvpb.txt";
    ScoutDownloadEvents events(view_, boxes_);

    CurlDownloader untrusting;
    untrusting.Copy({url, (folder_ / "data").string()}, events);
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Failed To Download Update"}}));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "cvpb.txt"));

    // The certificate is for 127.0.0.1, not for "localhost".
    boxes_.boxes.clear();
    Trusting().Copy(
        {"https://localhost:" + std::to_string(server.Port()) + "/cvpb.txt", (folder_ / "data").string()},
        events);
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Failed To Download Update"}}));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "cvpb.txt"));

    boxes_.boxes.clear();
    Trusting().Copy({url, (folder_ / "data").string()}, events);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadData("cvpb.txt"), "1\r\n0\r\n7\r\n");
    EXPECT_EQ(view_.notice, "Download Completed");
}

TEST_F(CurlHttps, RedirectsStayOnHttps)
{
    orvan::testing::LocalHttpServer plain;
    plain.Serve("/cvpb.txt", {200, "OK", "1\r\n0\r\n99\r\n", true, {}});
    std::ofstream(folder_ / "site" / "down.txt.location") << plain.BaseUrl() << "/cvpb.txt";
    std::ofstream(folder_ / "site" / "moved.txt.location") << "/cvpb.txt";
    HttpsServer server(folder_ / "site", folder_ / "cert.pem", folder_ / "key.pem");
    ASSERT_GT(server.Port(), 0) << "the https server did not start";
    const std::string base = "https://127.0.0.1:" + std::to_string(server.Port());
    ScoutDownloadEvents events(view_, boxes_);

    Trusting().Copy({base + "/down.txt", (folder_ / "data").string()}, events);
    EXPECT_EQ(boxes_.boxes,
              (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 302 redirect refused: " +
                                                     plain.BaseUrl() + "/cvpb.txt is not https"}}));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "down.txt"));
    EXPECT_TRUE(plain.Requests().empty()) << "nothing is asked of the plain server";

    boxes_.boxes.clear();
    Trusting().Copy({base + "/moved.txt", (folder_ / "data").string()}, events);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadData("moved.txt"), "1\r\n0\r\n7\r\n");
}

} // namespace
} // namespace orvan::update::testing
