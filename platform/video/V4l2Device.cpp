#include "platform/video/V4l2Device.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/video/Ffmpeg.h"

namespace orvan::video {

namespace {

// An open device node for ioctl calls (V4L2 allows this beside a running capture).
class DeviceFd {
public:
    explicit DeviceFd(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}
    ~DeviceFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    DeviceFd(const DeviceFd&) = delete;
    DeviceFd& operator=(const DeviceFd&) = delete;
    bool ok() const { return fd_ >= 0; }
    template <typename T>
    bool Ioctl(unsigned long request, T& arg) const
    {
        int rc;
        do {
            rc = ::ioctl(fd_, request, &arg);
        } while (rc < 0 && errno == EINTR);
        return rc == 0;
    }

private:
    int fd_;
};

uint32_t ValueId(V4l2Control control) { return control == V4l2Control::Exposure ? V4L2_CID_EXPOSURE_ABSOLUTE : V4L2_CID_GAIN; }
uint32_t AutoId(V4l2Control control) { return control == V4l2Control::Exposure ? V4L2_CID_EXPOSURE_AUTO : V4L2_CID_AUTOGAIN; }

bool SetRaw(const DeviceFd& fd, uint32_t id, int32_t value)
{
    v4l2_control c{};
    c.id = id;
    c.value = value;
    return fd.Ioctl(VIDIOC_S_CTRL, c);
}

std::string CardName(const std::string& path)
{
    DeviceFd fd(path);
    v4l2_capability cap{};
    if (!fd.ok() || !fd.Ioctl(VIDIOC_QUERYCAP, cap))
        return {};
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE))
        return {};
    return reinterpret_cast<const char*>(cap.card);
}

} // namespace

std::vector<V4l2DeviceInfo> ListV4l2Devices()
{
    std::vector<V4l2DeviceInfo> devices;
    avdevice_register_all();
    const AVInputFormat* v4l2 = av_find_input_format("video4linux2");
    if (!v4l2)
        return devices;
    AVDeviceInfoList* list = nullptr;
    if (avdevice_list_input_sources(v4l2, nullptr, nullptr, &list) < 0 || !list)
        return devices;
    for (int i = 0; i < list->nb_devices; ++i) {
        const AVDeviceInfo* d = list->devices[i];
        if (!d || !d->device_name)
            continue;
        std::string name = CardName(d->device_name);
        if (name.empty())
            continue; // metadata nodes and output-only devices
        devices.push_back({d->device_name, name});
    }
    avdevice_free_list_devices(&list);
    return devices;
}

std::vector<VideoSize> V4l2FrameSizes(const std::string& path)
{
    std::vector<VideoSize> sizes;
    DeviceFd fd(path);
    if (!fd.ok())
        return sizes;
    v4l2_fmtdesc format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (format.index = 0; fd.Ioctl(VIDIOC_ENUM_FMT, format); ++format.index) {
        v4l2_frmsizeenum size{};
        size.pixel_format = format.pixelformat;
        for (size.index = 0; fd.Ioctl(VIDIOC_ENUM_FRAMESIZES, size); ++size.index) {
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                sizes.push_back({static_cast<int32_t>(size.discrete.width), static_cast<int32_t>(size.discrete.height)});
            } else {
                // Stepwise or continuous: offer the common sizes inside the range.
                static const VideoSize common[] = {{320, 240}, {640, 480}, {720, 576}, {800, 600}, {1280, 720}, {1280, 1024}, {1920, 1080}};
                for (const VideoSize& c : common)
                    if (c.width >= static_cast<int32_t>(size.stepwise.min_width) && c.width <= static_cast<int32_t>(size.stepwise.max_width) &&
                        c.height >= static_cast<int32_t>(size.stepwise.min_height) && c.height <= static_cast<int32_t>(size.stepwise.max_height))
                        sizes.push_back(c);
                break;
            }
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const VideoSize& a, const VideoSize& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::vector<std::string> V4l2Inputs(const std::string& path)
{
    std::vector<std::string> inputs;
    DeviceFd fd(path);
    if (!fd.ok())
        return inputs;
    v4l2_input input{};
    for (input.index = 0; fd.Ioctl(VIDIOC_ENUMINPUT, input); ++input.index)
        inputs.emplace_back(reinterpret_cast<const char*>(input.name));
    return inputs;
}

ControlRange V4l2ControlRange(const std::string& path, V4l2Control control)
{
    ControlRange range;
    DeviceFd fd(path);
    v4l2_queryctrl query{};
    query.id = ValueId(control);
    if (!fd.ok() || !fd.Ioctl(VIDIOC_QUERYCTRL, query) || (query.flags & V4L2_CTRL_FLAG_DISABLED))
        return range;
    range.available = true;
    range.min = query.minimum;
    range.max = query.maximum;
    range.step = std::max(1, query.step);
    range.default_value = query.default_value;
    return range;
}

bool V4l2SetControl(const std::string& path, V4l2Control control, ControlMode mode, int32_t value)
{
    DeviceFd fd(path);
    if (!fd.ok())
        return false;
    if (mode == ControlMode::Automatic) {
        // Exposure: aperture priority is the automatic mode webcams offer; gain: a boolean.
        if (control == V4l2Control::Exposure)
            return SetRaw(fd, AutoId(control), V4L2_EXPOSURE_APERTURE_PRIORITY) || SetRaw(fd, AutoId(control), V4L2_EXPOSURE_AUTO);
        return SetRaw(fd, AutoId(control), 1);
    }
    SetRaw(fd, AutoId(control), control == V4l2Control::Exposure ? V4L2_EXPOSURE_MANUAL : 0);
    return SetRaw(fd, ValueId(control), value);
}

int32_t V4l2GetControl(const std::string& path, V4l2Control control)
{
    DeviceFd fd(path);
    v4l2_control c{};
    c.id = ValueId(control);
    if (!fd.ok() || !fd.Ioctl(VIDIOC_G_CTRL, c))
        return 0;
    return c.value;
}

} // namespace orvan::video
