#include "motion/MotionThread.h"

#include <algorithm>

#include "motion/StepTrain.h"

namespace orvan {

TusbMicroDeviceThread::TusbMicroDeviceThread(std::shared_ptr<MotionSettings> motion,
                                             std::shared_ptr<MotionDevice> device,
                                             std::shared_ptr<Clock> clock, uint32_t generation)
    : motion_(std::move(motion)), device_(std::move(device)), clock_(std::move(clock)),
      generation_(generation), thread_([this](std::stop_token stop) { Execute(stop); })
{
}

TusbMicroDeviceThread::~TusbMicroDeviceThread()
{
    thread_.request_stop();
    Join();
}

void TusbMicroDeviceThread::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void TusbMicroDeviceThread::Execute(std::stop_token stop)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    MotionSettings& motion = *motion_;
    motion.MotorSelect.store(1, relaxed);
    while (motion.MotorRunning.load(relaxed) && motion.RunGeneration.load(relaxed) == generation_ &&
           !stop.stop_requested()) {
        RunStepTrain(motion, *device_, *clock_, stop, generation_);
        // With neither steps nor settle time a train takes no time: leave the core to others.
        std::this_thread::yield();
    }
    finished_.store(true, std::memory_order_release);
}

void MotionThreads::Start(std::shared_ptr<MotionSettings> motion, std::shared_ptr<MotionDevice> device,
                          std::shared_ptr<Clock> clock, uint32_t generation)
{
    Reap();
    threads_.push_back(std::make_unique<TusbMicroDeviceThread>(std::move(motion), std::move(device),
                                                               std::move(clock), generation));
}

int MotionThreads::Running() const
{
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(),
                                          [](const auto& t) { return !t->Finished(); }));
}

void MotionThreads::JoinAll()
{
    for (auto& t : threads_)
        t->Join();
    threads_.clear();
}

void MotionThreads::StopAll()
{
    threads_.clear(); // each destructor requests the stop and joins
}

void MotionThreads::Reap()
{
    std::erase_if(threads_, [](const auto& t) { return t->Finished(); });
}

} // namespace orvan
