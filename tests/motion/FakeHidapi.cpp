#include "FakeHidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

// One open handle: the device it was opened to is the one that was at the path then.
struct hid_device_ {
    std::string path;
    int device;
    std::deque<std::vector<uint8_t>> answers;
};

namespace orvan::testing {

namespace {

struct Node {
    int device; // a number of its own for each device plugged in
    uint16_t vendorId;
    uint16_t productId;
};

struct Bus {
    std::map<std::string, Node> nodes;
    int nextDevice = 1;
    std::vector<std::string> opened;
    std::vector<FakeHidWrite> written;
};

Bus& TheBus()
{
    static Bus bus;
    return bus;
}

// The node a handle was opened to, while that device is still there.
const Node* Reachable(const hid_device* handle)
{
    const auto it = TheBus().nodes.find(handle->path);
    return it != TheBus().nodes.end() && it->second.device == handle->device ? &it->second : nullptr;
}

} // namespace

void FakeHidReset()
{
    TheBus() = Bus{};
}

void FakeHidPlug(const std::string& path, uint16_t vendorId, uint16_t productId)
{
    Bus& bus = TheBus();
    bus.nodes[path] = Node{bus.nextDevice++, vendorId, productId};
}

void FakeHidUnplug(const std::string& path)
{
    TheBus().nodes.erase(path);
}

std::vector<std::string> FakeHidOpened()
{
    return TheBus().opened;
}

std::vector<FakeHidWrite> FakeHidWritten()
{
    return TheBus().written;
}

} // namespace orvan::testing

using orvan::testing::Reachable;
using orvan::testing::TheBus;

int hid_init(void)
{
    return 0;
}

int hid_exit(void)
{
    return 0;
}

hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    hid_device_info* list = nullptr;
    for (auto it = TheBus().nodes.rbegin(); it != TheBus().nodes.rend(); ++it) {
        const auto& [path, node] = *it;
        if ((vendor_id && node.vendorId != vendor_id) || (product_id && node.productId != product_id))
            continue;
        auto* info = new hid_device_info{};
        info->path = new char[path.size() + 1];
        std::memcpy(info->path, path.c_str(), path.size() + 1);
        info->vendor_id = node.vendorId;
        info->product_id = node.productId;
        info->next = list;
        list = info;
    }
    return list;
}

void hid_free_enumeration(hid_device_info* devs)
{
    while (devs) {
        hid_device_info* next = devs->next;
        delete[] devs->path;
        delete devs;
        devs = next;
    }
}

hid_device* hid_open_path(const char* path)
{
    const auto it = TheBus().nodes.find(path);
    if (it == TheBus().nodes.end())
        return nullptr;
    TheBus().opened.push_back(path);
    return new hid_device{path, it->second.device, {}};
}

void hid_close(hid_device* dev)
{
    delete dev;
}

int hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    const auto* node = Reachable(dev);
    if (!node)
        return -1;
    std::vector<uint8_t> bytes(data, data + length);
    TheBus().written.push_back({dev->path, node->vendorId, bytes});
    dev->answers.emplace_back(bytes.begin() + 1, bytes.end());
    return static_cast<int>(length);
}

int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int /*milliseconds*/)
{
    if (!Reachable(dev))
        return -1;
    if (dev->answers.empty())
        return 0;
    const std::vector<uint8_t> answer = std::move(dev->answers.front());
    dev->answers.pop_front();
    const size_t n = std::min(length, answer.size());
    std::memcpy(data, answer.data(), n);
    return static_cast<int>(n);
}

const wchar_t* hid_error(hid_device* /*dev*/)
{
    return L"device gone";
}
