/*
 * Gathers the OpenGL driver strings, the V4L2 video devices with their frame sizes, and the FFmpeg
 * version into a DiagnosticsFacts. It then renders those facts as indented text.
 * ReadDiagnosticsFacts probes the machine once. DiagnosticsText only formats the facts and can be
 * run again after a language change, because headings are translated at format time while the
 * facts stay as the system reported them.
 */
#include "app/windows/DiagnosticsFacts.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "platform/video/FfmpegVersion.h"
#include "platform/video/V4l2Device.h"

namespace orvan {
namespace {

// Only marked for translation, never translated here. It is stored in the facts as the marker of a
// missing value, and DiagnosticsText compares against the English text before translating it.
constexpr const char* kNotAvailable = QT_TRANSLATE_NOOP("orvan::DiagnosticsFacts", "not available");

void ReadOpenGl(DiagnosticsFacts& facts)
{
    // Set first so that the early return below leaves all three fields at the marker.
    facts.glVendor = facts.glRenderer = facts.glVersion = kNotAvailable;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // glGetString needs a current context on a valid surface; without one the marker stays.
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return;
    QOpenGLFunctions* gl = context.functions();
    auto text = [gl](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(gl->glGetString(name));
        // glGetString can return null, and that case maps to the marker too.
        return value != nullptr ? std::string(value) : std::string(kNotAvailable);
    };
    facts.glVendor = text(GL_VENDOR);
    facts.glRenderer = text(GL_RENDERER);
    facts.glVersion = text(GL_VERSION);
    context.doneCurrent();
}

} // namespace

DiagnosticsFacts ReadDiagnosticsFacts()
{
    DiagnosticsFacts facts;
    ReadOpenGl(facts);
    for (const video::V4l2DeviceInfo& device : video::ListV4l2Devices()) {
        VideoDeviceFacts entry{device.path, device.name, {}};
        for (const VideoSize& size : video::V4l2FrameSizes(device.path))
            entry.sizes.push_back(std::to_string(size.width) + " x " + std::to_string(size.height));
        facts.videoDevices.push_back(std::move(entry));
    }
    facts.ffmpegVersion = video::FfmpegVersionText();
    return facts;
}

std::string DiagnosticsText(const DiagnosticsFacts& facts)
{
    // The headings in the window's language; the facts as the system gives them.
    auto t = [](const char* text) {
        return QCoreApplication::translate("orvan::DiagnosticsFacts", text).toStdString();
    };
    // Only the exact untranslated marker gets translated; real driver strings pass through
    // unchanged.
    auto value = [&t](const std::string& fact) { return fact == kNotAvailable ? t(kNotAvailable) : fact; };
    std::string text = "OpenGL\n";
    text += "  " + t("Vendor:") + " " + value(facts.glVendor) + "\n";
    text += "  " + t("Renderer:") + " " + value(facts.glRenderer) + "\n";
    text += "  " + t("Version:") + " " + value(facts.glVersion) + "\n\n" + t("Video Devices") + "\n";
    if (facts.videoDevices.empty())
        text += "  " + t("none found") + "\n";
    for (const VideoDeviceFacts& device : facts.videoDevices) {
        text += "  " + device.name + " (" + device.path + ")\n";
        std::string sizes;
        for (const std::string& size : device.sizes)
            sizes += (sizes.empty() ? "" : ", ") + size;
        text += "    " + t("Sizes:") + " " + (sizes.empty() ? t("none reported") : sizes) + "\n";
    }
    text += "\n" + t("Video Libraries") + "\n  " + facts.ffmpegVersion + "\n";
    return text;
}

} // namespace orvan
