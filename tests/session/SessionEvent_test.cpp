// The session's event channel: every listener hears each event once, in the order they were
// added, through the owner's executor when there is one; a forgotten listener hears no more.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/SessionEvent.h"

namespace orvan {
namespace {

TEST(SessionEventChannel, ListenersHearInTheirOrderUntilForgotten)
{
    SessionEventChannel channel;
    std::vector<std::string> heard;
    const int first = channel.Listen([&](const SessionNotice& n) { heard.push_back(std::string("1 ") + SessionEventName(n.event)); });
    channel.Listen([&](const SessionNotice& n) { heard.push_back(std::string("2 ") + SessionEventName(n.event)); });
    channel.Raise(SessionEvent::SaveRequested);
    channel.Forget(first);
    channel.Raise(SessionEvent::SteppingStopped);
    EXPECT_EQ(heard, (std::vector<std::string>{"1 save requested", "2 save requested", "2 stepping stopped"}));
}

TEST(SessionEventChannel, ThePayloadComesAlong)
{
    SessionEventChannel channel;
    SessionNotice last{SessionEvent::ScanFinished};
    const SessionListening listening(channel, [&](const SessionNotice& n) { last = n; });
    channel.Raise({SessionEvent::VideoSizeChanged, 1280, 720});
    EXPECT_EQ(last.event, SessionEvent::VideoSizeChanged);
    EXPECT_EQ(last.width, 1280);
    EXPECT_EQ(last.height, 720);
}

// The window's executor runs the delivery on its own thread later; here it is kept and run by hand.
TEST(SessionEventChannel, TheExecutorDecidesWhenListenersHear)
{
    SessionEventChannel channel;
    std::vector<std::function<void()>> posted;
    channel.SetExecutor([&](std::function<void()> work) { posted.push_back(std::move(work)); });
    int heard = 0;
    const SessionListening listening(channel, [&](const SessionNotice&) { ++heard; });
    channel.Raise(SessionEvent::MemoryReleased);
    EXPECT_EQ(heard, 0);
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(heard, 1);
}

// A listener that goes while an event is delivered (a page closing on "Save Scan") does not
// upset the others.
TEST(SessionEventChannel, AListenerMayForgetItselfWhileHearing)
{
    SessionEventChannel channel;
    int id = 0;
    int second = 0;
    id = channel.Listen([&](const SessionNotice&) { channel.Forget(id); });
    channel.Listen([&](const SessionNotice&) { ++second; });
    channel.Raise(SessionEvent::ScanFinished);
    channel.Raise(SessionEvent::ScanFinished);
    EXPECT_EQ(second, 2);
}

TEST(SessionEventChannel, ListeningEndsWithItsObject)
{
    SessionEventChannel channel;
    int heard = 0;
    {
        const SessionListening listening(channel, [&](const SessionNotice&) { ++heard; });
        channel.Raise(SessionEvent::VideoStopped);
    }
    channel.Raise(SessionEvent::VideoStopped);
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace orvan
