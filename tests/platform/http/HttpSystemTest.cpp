#include "EngineFixture.h"
#include "LoopbackServer.h"

#include "platform/http/HttpSystem.h"

#include <chrono>
#include <thread>

using namespace platform;
using testing_support::EngineTest;

namespace {

/// Downloads `url` in a routine the way the content updater does: wait until done, then read it.
class Fetcher : public Component {
public:
    std::string url;
    std::string text;
    std::string error;
    bool finished = false;
    int framesWaited = 0;

    Routine Fetch() {
        auto request = engine().Service<HttpSystem>().GetText(url);
        // GCC 12 destroys a temporary in a co_await operand twice, so the condition captures only
        // plain pointers; the frame's `request` keeps the request alive.
        const HttpRequest* r = request.get();
        co_await WaitUntil([this, r] {
            ++framesWaited;
            return r->done;
        });
        text = request->text;
        error = request->error;
        finished = true;
    }
    void Start() override { StartRoutine(Fetch()); }
};

}  // namespace

/// The server outlives the engine, so the engine's open connections close before the server stops.
struct WithServer {
    http_test::LoopbackServer server;
};

struct HttpSystemTest : WithServer, EngineTest {
    Fetcher& Spawn(const std::string& url) {
        Engine::BuildScope scope(engine);
        auto& object = engine.CreateObject("Updater");
        auto* f = object.AddComponent<Fetcher>();
        f->url = url;
        return *f;
    }
    /// Frames at the fixed step, with a little real time between them for the server to answer.
    void StepUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    int Warnings(const std::string& fragment) {
        int n = 0;
        for (auto& e : engine.log().entries())
            if (e.level == LogLevel::Warning && e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(HttpSystemTest, a_routine_waiting_on_a_request_resumes_with_the_answer) {
    Fetcher& f = Spawn(server.Url("/hello.txt"));
    StepUntil([&] { return f.finished; });
    ASSERT_TRUE(f.finished);
    EXPECT_EQ(f.text, "<Root><Version>3</Version></Root>");
    EXPECT_TRUE(f.error.empty());
    EXPECT_GT(f.framesWaited, 1);  // it waited across frames; nothing blocked
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(HttpSystemTest, failures_finish_the_request_and_are_logged_with_their_cause) {
    Fetcher& missing = Spawn(server.Url("/no-such-file.xml"));
    Fetcher& refused = Spawn("file:///etc/hostname");
    StepUntil([&] { return missing.finished && refused.finished; });
    EXPECT_TRUE(missing.finished);
    EXPECT_TRUE(refused.finished);
    EXPECT_TRUE(missing.text.empty());
    EXPECT_TRUE(refused.text.empty());
    EXPECT_EQ(Warnings("no-such-file.xml failed: HTTP 404"), 1);
    EXPECT_EQ(Warnings("file:///etc/hostname failed"), 1);
}

TEST_F(HttpSystemTest, destroying_the_waiting_object_abandons_its_download) {
    Fetcher& f = Spawn(server.Url("/endless"));
    Step(3);
    auto& http = engine.Service<HttpSystem>();
    ASSERT_EQ(http.client().activeCount(), 1);
    engine.Destroy(&f.gameObject());
    for (int frame = 0; frame < 5 && http.client().activeCount() > 0; ++frame) Step();
    EXPECT_EQ(http.client().activeCount(), 0);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}
