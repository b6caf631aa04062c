#include "platform/usb/HidMotionDevice.h"

#include <hidapi.h>

#include <algorithm>
#include <mutex>

namespace orvan {

namespace {

// The device takes and answers eight-byte reports without a report number; the answer repeats
// the command byte first.
constexpr size_t kReportSize = 8;
constexpr uint8_t kInitPortsCommand = 0x00;
constexpr uint8_t kDirectionACommand = 0x09;

using Report = std::array<uint8_t, kReportSize>;

std::string Utf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (; *text; ++text) {
        const auto c = static_cast<uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string HidError(hid_device* handle)
{
    std::string text = Utf8(hid_error(handle));
    return text.empty() ? "unknown error" : text;
}

bool OurProduct(uint16_t productId)
{
    const auto& ids = HidMotionDevice::kProductIds;
    return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

} // namespace

struct HidMotionDevice::Impl {
    // A found device's connection: opened on first use; lost after a failure, and then never
    // opened again by its path, which may belong to another device by now (unplugged and back,
    // the node is numbered anew). Only the next enumeration finds it again.
    struct Link {
        hid_device* handle = nullptr;
        bool lost = false;
    };

    mutable std::mutex mutex;
    std::vector<HidMotionDeviceInfo> found;
    std::vector<Link> links; // one per found device
    std::string recentError = kNoMotionError;

    ~Impl() { CloseAll(); }

    void CloseAll()
    {
        for (const Link& link : links)
            if (link.handle)
                hid_close(link.handle);
        links.clear();
    }

    hid_device* Open(uint8_t device)
    {
        if (device >= found.size()) {
            recentError = "USB I/O device " + std::to_string(device) + " is not attached";
            return nullptr;
        }
        Link& link = links[device];
        if (link.lost) {
            recentError = "USB I/O device " + std::to_string(device) + " was lost: detect it again";
            return nullptr;
        }
        if (!link.handle) {
            link.handle = hid_open_path(found[device].path.c_str());
            if (!link.handle) {
                recentError =
                    "Cannot open the USB I/O device " + found[device].path + ": " + HidError(nullptr);
                link.lost = true;
            }
        }
        return link.handle;
    }

    void Lose(uint8_t device)
    {
        Link& link = links[device];
        hid_close(link.handle);
        link.handle = nullptr;
        link.lost = true;
    }

    // Sends one report; with waitForAnswer, reads the device's answer too. False on any failure,
    // which recentError then describes.
    bool Send(uint8_t device, const Report& report, bool waitForAnswer)
    {
        hid_device* h = Open(device);
        if (!h)
            return false;
        // Answers nobody waited for (the step commands') would otherwise fill the queue.
        Report answer{};
        while (hid_read_timeout(h, answer.data(), answer.size(), 0) > 0) {
        }
        std::array<uint8_t, kReportSize + 1> out{}; // report number 0, then the report
        std::copy(report.begin(), report.end(), out.begin() + 1);
        if (hid_write(h, out.data(), out.size()) < 0) {
            recentError = "Cannot write to the USB I/O device: " + HidError(h);
            Lose(device);
            return false;
        }
        if (!waitForAnswer)
            return true;
        const int got = hid_read_timeout(h, answer.data(), answer.size(), kReplyTimeoutMs);
        if (got < 0) {
            recentError = "Cannot read from the USB I/O device: " + HidError(h);
            Lose(device);
            return false;
        }
        if (got == 0 || answer[0] != report[0]) {
            recentError = "The USB I/O device did not answer";
            return false;
        }
        return true;
    }
};

HidMotionDevice::HidMotionDevice() : impl_(std::make_unique<Impl>())
{
    hid_init();
}

HidMotionDevice::~HidMotionDevice() = default;

std::vector<HidMotionDeviceInfo> HidMotionDevice::Found() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->found;
}

void HidMotionDevice::FindDevices()
{
    std::lock_guard lock(impl_->mutex);
    impl_->CloseAll();
    impl_->found.clear();
    impl_->recentError = kNoMotionError;
    hid_device_info* list = hid_enumerate(kVendorId, 0);
    for (const hid_device_info* d = list; d; d = d->next) {
        if (OurProduct(d->product_id) && d->path)
            impl_->found.push_back({d->path, d->product_id, Utf8(d->product_string)});
    }
    hid_free_enumeration(list);
    // The same order for the same devices, so device 0 stays device 0.
    std::sort(impl_->found.begin(), impl_->found.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    impl_->links.assign(impl_->found.size(), {});
}

uint16_t HidMotionDevice::NumberOfDevices()
{
    std::lock_guard lock(impl_->mutex);
    return static_cast<uint16_t>(std::min<size_t>(impl_->found.size(), UINT16_MAX));
}

void HidMotionDevice::InitPorts(uint8_t device)
{
    std::lock_guard lock(impl_->mutex);
    impl_->Send(device, Report{kInitPortsCommand}, true);
}

std::string HidMotionDevice::RecentError()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->recentError;
}

void HidMotionDevice::ClearRecentError()
{
    std::lock_guard lock(impl_->mutex);
    impl_->recentError = kNoMotionError;
}

bool HidMotionDevice::DirectionA(uint8_t device, uint8_t direction0, uint8_t direction1)
{
    std::lock_guard lock(impl_->mutex);
    return impl_->Send(device, Report{kDirectionACommand, direction0, direction1}, true);
}

bool HidMotionDevice::WriteDevice(uint8_t device, const MotionCommand& command)
{
    Report report{};
    std::copy_n(command.begin(), kReportSize, report.begin());
    std::lock_guard lock(impl_->mutex);
    return impl_->Send(device, report, false);
}

} // namespace orvan
