#pragma once
// Decodes downloaded pictures on a thread of its own, one at a time in the order they arrive, so a
// large picture never holds up a frame and many never take more than one core.
#include "platform/ImageDecode.h"
#include "platform/Texture.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

/// One picture to decode. The decoder fills in `error` or `texture`, then sets `done`; until then
/// only the decoder touches them.
struct DecodeJob {
    std::string bytes;
    ImageLimits limits;
    std::string name;
    std::atomic<bool> cancelled{false};  ///< nobody wants it any more: skipped if not started
    std::atomic<bool> done{false};
    std::string error;
    std::shared_ptr<Texture> texture;
};

class BackgroundDecoder {
public:
    BackgroundDecoder() = default;
    ~BackgroundDecoder();  // finishes the picture being decoded, drops the rest
    BackgroundDecoder(const BackgroundDecoder&) = delete;
    BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;

    void Submit(std::shared_ptr<DecodeJob> job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace platform
