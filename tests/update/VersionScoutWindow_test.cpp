// The VersionScout window on the offscreen platform, against a local HTTP server, with the
// message boxes recorded; the real boxes; and the program's --check mode.
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "LocalHttpServer.h"
#include "ScoutFakes.h"
#include "Version.h"
#include "platform/http/CurlDownloader.h"
#include "platform/instance/InstanceLock.h"
#include "update/ScoutTexts.h"
#include "update/Sha256.h"
#include "update/gui/QtMessageBoxes.h"
#include "update/gui/ScoutPicture.h"
#include "update/gui/ScoutTranslation.h"
#include "update/gui/TucVersionScoutForm.h"

using namespace orvan;
using namespace orvan::update;
using orvan::update::testing::Box;
using orvan::update::testing::RecordingBoxes;
using orvan::update::testing::RecordingLauncher;

namespace {

constexpr char kVersionPath[] = "/download/applications/versioncheck/cvpb.txt";
constexpr char kSetupPath[] = "/download/applications/ORVANV1Setup.exe";
const int kInstalled = ORVAN_VERSION_BUILD;

std::string VersionText(int release, const std::string& notice, const std::string& digest)
{
    return "1\r\n0\r\n" + std::to_string(release) + "\r\nORVAN V1\r\n" + notice + "\r\n0\r\n0\r\n" + digest +
           "\r\nORVANV1Setup.exe\r\n";
}

QString LabelText(QWidget& form, const char* name)
{
    auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

} // namespace

class VersionScoutWindowTest : public QObject {
    Q_OBJECT

private:
    // One window over a fresh data folder, recorded boxes and launcher.
    struct Window {
        explicit Window(const std::string& server, const std::string& data_folder,
                        const std::string& lock_folder)
            : services{downloader, launcher,
                       [lock_folder] { return IsInstanceRunning(kScannerInstanceName, lock_folder); }}
        {
            session.data_folder = data_folder;
            session.server = server;
            session.installed_release = kInstalled;
            form = std::make_unique<TucVersionScoutForm>(session, services, boxes);
        }
        // Shows the window and lets the check that showing starts run.
        void ShowAndCheck()
        {
            form->show();
            QTest::qWait(0);
            QCoreApplication::processEvents();
        }
        ScoutSession session{};
        CurlDownloader downloader;
        RecordingLauncher launcher;
        RecordingBoxes boxes;
        UpdateServices services;
        std::unique_ptr<TucVersionScoutForm> form;
    };

    std::unique_ptr<Window> MakeWindow()
    {
        return std::make_unique<Window>(server_->BaseUrl(),
                                        dir_->filePath(QStringLiteral("data/")).toStdString(),
                                        dir_->path().toStdString());
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<orvan::testing::LocalHttpServer> server_;
    const std::string setup_ = std::string(100 * 1024, 'S');

private slots:
    void initTestCase() { qputenv("no_proxy", "*"); }

    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        server_ = std::make_unique<orvan::testing::LocalHttpServer>();
    }

    void cleanup()
    {
        server_.reset();
        dir_.reset();
    }

    void lookOfTheWindow()
    {
        auto window = MakeWindow();
        TucVersionScoutForm& form = *window->form;
        QCOMPARE(form.objectName(), QStringLiteral("TucVersionScoutForm"));
        QCOMPARE(form.windowTitle(), QStringLiteral("ORVAN Update"));
        QCOMPARE(LabelText(form, "HeadlineLabel"), QStringLiteral("ORVAN Update Available"));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("HeadlineLabel"))->font().bold());
        QCOMPARE(LabelText(form, "ReleaseLabel"), QStringLiteral("Application Package Release"));
        QCOMPARE(LabelText(form, "NoticeLabel"), QStringLiteral("Notices"));
        QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("UpdateButton"))->text(),
                 QStringLiteral("Update"));
        auto* picture = form.findChild<QLabel*>(QStringLiteral("Picture"));
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().size(), QSize(600, 240));
        QVERIFY(form.minimumSize() == form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowSystemMenuHint);
        QCOMPARE(form.palette().color(QPalette::Window).isValid(), true);
        auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        QVERIFY(bar);
        QVERIFY(bar->isHidden());
    }

    void upToDateClosesAfterThePlainBox()
    {
        server_->Serve(kVersionPath, {200, "OK", VersionText(kInstalled, "-1", ""), true, {}});
        auto window = MakeWindow();
        window->ShowAndCheck();
        QCOMPARE(window->boxes.boxes,
                 (std::vector<Box>{
                     {BoxKind::Plain, "The Latest Version of ORVAN V1 is Present on this Machine"}}));
        QVERIFY(!window->form->isVisible());
    }

    // "--language nl": the window, its notices and its boxes in Dutch; numbers and the server's
    // words kept.
    void dutchWindowNoticesAndBoxes()
    {
        const auto translator = InstallScoutLanguage("nl");
        QVERIFY(translator != nullptr);
        auto window = MakeWindow();
        QCOMPARE(window->form->windowTitle(), QStringLiteral("ORVAN Update"));
        QCOMPARE(LabelText(*window->form, "HeadlineLabel"), QStringLiteral("ORVAN-update beschikbaar"));
        QCOMPARE(window->form->findChild<QPushButton*>(QStringLiteral("UpdateButton"))->text(),
                 QStringLiteral("Bijwerken"));
        window->form->SetNotice("Progress 12 kb of 300 kb");
        QCOMPARE(LabelText(*window->form, "NoticeLabel"), QStringLiteral("Voortgang 12 kB van 300 kB"));
        window->form->SetNotice("Notices: Read the notes");
        QCOMPARE(LabelText(*window->form, "NoticeLabel"), QStringLiteral("Mededelingen: Read the notes"));
        window->form->SetRelease("Applications Package Update Release 7 (ALPHA)");
        QCOMPARE(LabelText(*window->form, "ReleaseLabel"),
                 QStringLiteral("Update van het programmapakket, release 7 (ALPHA)"));
        QCOMPARE(QtMessageBoxes::Caption(BoxKind::Error), QStringLiteral("Fout"));
        QCOMPARE(ScoutText(kNoConnection),
                 QStringLiteral("Zoeken naar updates kon niet doorgaan. Controleer of "
                                "deze computer met internet verbonden is"));
        QCOMPARE(ScoutText("Update Failed. Error Code 404 Not Found"),
                 QStringLiteral("Bijwerken mislukt. Foutcode 404 Not Found"));
        QVERIFY(InstallScoutLanguage("en") == nullptr);
    }

    void noConnectionClosesAfterTheWarning()
    {
        auto window = std::make_unique<Window>(
            "http://127.0.0.1:" + std::to_string(orvan::testing::LocalHttpServer::UnusedPort()),
            dir_->filePath(QStringLiteral("data/")).toStdString(), dir_->path().toStdString());
        window->ShowAndCheck();
        const std::vector<Box> expected = {
            {BoxKind::Warning, "Update Check Could Not Proceed. Please Make Sure that this Machine is "
                               "Connected to the internet"}};
        QCOMPARE(window->boxes.boxes, expected);
        QVERIFY(!window->form->isVisible());
    }

    void failedCheckKeepsTheWindowOpen()
    {
        server_->Serve(kVersionPath, {200, "OK", "1\r\n0\r\nseven\r\n", true, {}});
        auto window = MakeWindow();
        window->ShowAndCheck();
        QCOMPARE(window->boxes.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed"}}));
        QVERIFY(window->form->isVisible());
    }

    void updateAvailableThenScannerRunningThenUpdate()
    {
        server_->Serve(kVersionPath, {200,
                                      "OK",
                                      VersionText(kInstalled + 1, "Faster <b>surfaces</b><img src=\"x.png\">",
                                                  Sha256Hex(setup_)),
                                      true,
                                      {}});
        server_->Serve(kSetupPath, {200, "OK", setup_, true, {}});
        auto window = MakeWindow();
        TucVersionScoutForm& form = *window->form;
        window->ShowAndCheck();
        QVERIFY(window->boxes.boxes.empty());
        QVERIFY(form.isVisible());
        // The server's notice is text, never markup.
        QCOMPARE(LabelText(form, "NoticeLabel"),
                 QStringLiteral("Notices: Faster <b>surfaces</b><img src=\"x.png\">"));
        for (const char* name : {"NoticeLabel", "ReleaseLabel"})
            QCOMPARE(form.findChild<QLabel*>(QString::fromLatin1(name))->textFormat(), Qt::PlainText);
        QCOMPARE(LabelText(form, "ReleaseLabel"),
                 QString::fromStdString("Applications Package Update Release " +
                                        std::to_string(kInstalled + 1) + " (ALPHA)"));
        auto* button = form.findChild<QPushButton*>(QStringLiteral("UpdateButton"));
        auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));

        {
            InstanceLock scanner(kScannerInstanceName, dir_->path().toStdString());
            QVERIFY(scanner.Held());
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(window->boxes.boxes,
                     (std::vector<Box>{{BoxKind::Information, "Please Close ORVAN Before Updating"}}));
            QVERIFY(form.isVisible());
            QVERIFY(bar->isHidden());
            QVERIFY(window->launcher.opened.empty());
        }

        window->boxes.boxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->boxes.boxes.empty());
        QCOMPARE(LabelText(form, "NoticeLabel"), QStringLiteral("Download Completed"));
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->value(), 100);
        QCOMPARE(window->launcher.opened.size(), size_t{1});
        QVERIFY(QFileInfo(QString::fromStdString(window->launcher.opened[0]))
                    .absolutePath()
                    .startsWith(QString::fromStdString(window->session.data_folder + "update/run-")));
        QVERIFY(!form.isVisible());
    }

    // The setup program trickles in; the window goes on handling events meanwhile, and "Cancel"
    // or closing the window stops the download.
    void cancelStopsTheDownload()
    {
        server_->Serve(kVersionPath,
                       {200, "OK", VersionText(kInstalled + 1, "-1", Sha256Hex(setup_)), true, {}});
        orvan::testing::HttpResponse trickle{200, "OK", std::string(2048, 'S'), false, {}};
        trickle.endless = true;
        trickle.pause_ms = 50;
        server_->Serve(kSetupPath, trickle);
        auto window = MakeWindow();
        TucVersionScoutForm& form = *window->form;
        window->ShowAndCheck();
        QVERIFY(window->boxes.boxes.empty());
        auto* update = form.findChild<QPushButton*>(QStringLiteral("UpdateButton"));
        auto* cancel = form.findChild<QPushButton*>(QStringLiteral("CancelButton"));
        QVERIFY(cancel && cancel->isHidden());

        bool cancel_was_shown = false;
        QTimer::singleShot(1000, &form, [&] {
            cancel_was_shown = cancel->isVisible();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(update, Qt::LeftButton);
        QVERIFY2(clock.elapsed() < 8000, "the download ended soon after Cancel");
        QVERIFY(cancel_was_shown);
        QVERIFY(window->boxes.boxes.empty());
        QCOMPARE(LabelText(form, "NoticeLabel"), QStringLiteral("Download Cancelled"));
        QVERIFY(window->launcher.opened.empty());
        QVERIFY(form.isVisible());
        QVERIFY(cancel->isHidden());
        QVERIFY(update->isEnabled());
        QVERIFY(
            !QFile::exists(QString::fromStdString(window->session.data_folder + "update/ORVANV1Setup.exe")));

        // Closing the window ends the download too.
        QTimer::singleShot(1000, &form, [&] { form.close(); });
        clock.restart();
        QTest::mouseClick(update, Qt::LeftButton);
        QVERIFY(clock.elapsed() < 8000);
        QVERIFY(window->boxes.boxes.empty());
        QVERIFY(window->launcher.opened.empty());
        QVERIFY(!form.isVisible());
    }

    // The real boxes: icon, caption (plain boxes carry the application title), text, OK.
    void realBoxesHaveTheirKindAndCaption()
    {
        struct Case {
            BoxKind kind;
            QMessageBox::Icon icon;
            const char* caption;
        };
        const Case kCases[] = {{BoxKind::Error, QMessageBox::Critical, "Error"},
                               {BoxKind::Warning, QMessageBox::Warning, "Warning"},
                               {BoxKind::Information, QMessageBox::Information, "Information"},
                               {BoxKind::Plain, QMessageBox::NoIcon, "quillmar Update"}};
        for (const Case& c : kCases) {
            QString seen_caption;
            QString seen_text;
            QMessageBox::Icon seen_icon = QMessageBox::Question;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                seen_caption = box->windowTitle();
                seen_text = box->text();
                seen_icon = box->icon();
                QCOMPARE(box->textFormat(), Qt::PlainText);
                QCOMPARE(box->standardButtons(), QMessageBox::Ok);
                box->button(QMessageBox::Ok)->click();
            });
            QtMessageBoxes boxes;
            boxes.Show(c.kind, "Install File Not Found");
            QCOMPARE(seen_caption, QString::fromLatin1(c.caption));
            QCOMPARE(seen_text, QStringLiteral("Install File Not Found"));
            QCOMPARE(seen_icon, c.icon);
        }
    }

    // The program itself in --check mode: exit codes, output, the settings file beside it.
    void checkModeOfTheProgram()
    {
        // A copy of the program in a folder of its own, so a settings file can sit beside it.
        const QString program = dir_->filePath(QStringLiteral("bin/VersionScout"));
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("bin"))));
        QVERIFY(QFile::copy(QStringLiteral(VERSIONSCOUT_PATH), program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_->filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_->filePath(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("no_proxy"), QStringLiteral("*"));
        const QString server = QString::fromStdString(server_->BaseUrl());
        const QString nobody =
            QStringLiteral("http://127.0.0.1:%1").arg(orvan::testing::LocalHttpServer::UnusedPort());

        struct Run {
            int exit_code;
            QString out;
            QString err;
        };
        const auto run = [&](const QStringList& args) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(program, args);
            if (!process.waitForFinished(20000))
                return Run{-1, {}, {}};
            return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                       QString::fromUtf8(process.readAllStandardError())};
        };

        server_->Serve(kVersionPath, {200, "OK", VersionText(kInstalled, "-1", ""), true, {}});
        Run result = run({QStringLiteral("--check"), QStringLiteral("--server"), server});
        QCOMPARE(result.exit_code, 0);
        QCOMPARE(result.out, QStringLiteral("The Latest Version of ORVAN V1 is Present on this Machine\n"));

        server_->Serve(kVersionPath,
                       {200, "OK", VersionText(kInstalled + 2, "Read the notes", ""), true, {}});
        result = run({QStringLiteral("--check"), QStringLiteral("--server"), server});
        QCOMPARE(result.exit_code, 10);
        QCOMPARE(result.out,
                 QStringLiteral("Applications Package Update Release %1 (ALPHA)\nNotices: Read the notes\n")
                     .arg(kInstalled + 2));
        QVERIFY(
            !QFile::exists(dir_->filePath(QStringLiteral("home/Documents/ORVAN3DScanner/update/cvpb.txt"))));
        QVERIFY(QDir(dir_->filePath(QStringLiteral("home/Documents/ORVAN3DScanner/update"))).exists());

        // A plain http server is only used with a warning.
        QVERIFY2(result.err.startsWith(QStringLiteral("Warning: the server address is plain http;")),
                 qPrintable(result.err));
        result = run({QStringLiteral("--check"), QStringLiteral("--server"), nobody});
        QCOMPARE(result.exit_code, 1);
        QVERIFY2(result.err.contains(QStringLiteral("Use an https address.\nUpdate Check Could Not "
                                                    "Proceed.")),
                 qPrintable(result.err));

        // The settings file beside the program gives the server; --server wins over it.
        std::ofstream(dir_->filePath(QStringLiteral("bin/VersionScout.ini")).toStdString())
            << "# where releases are published\nserver=" << server.toStdString() << "\n";
        result = run({QStringLiteral("--check")});
        QCOMPARE(result.exit_code, 10);
        result = run({QStringLiteral("--check"), QStringLiteral("--server"), nobody});
        QCOMPARE(result.exit_code, 1);

        std::ofstream(dir_->filePath(QStringLiteral("bin/VersionScout.ini")).toStdString())
            << "server=file:///etc\n";
        QCOMPARE(run({QStringLiteral("--check")}).exit_code, 2);
        std::ofstream(dir_->filePath(QStringLiteral("bin/VersionScout.ini")).toStdString())
            << "server=" << server.toStdString() << "\nsetup_limit_mib=0\n";
        result = run({QStringLiteral("--check")});
        QCOMPARE(result.exit_code, 2);
        QVERIFY2(result.err.contains(QStringLiteral("setup_limit_mib must be a whole number of MiB")),
                 qPrintable(result.err));
        QCOMPARE(
            run({QStringLiteral("--check"), QStringLiteral("--server"), QStringLiteral("ftp://x")}).exit_code,
            2);
        QCOMPARE(run({QStringLiteral("--what")}).exit_code, 2);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VersionScoutWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "VersionScoutWindow_test.moc"
