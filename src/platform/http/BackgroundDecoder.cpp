/*
 * Submit queues jobs under the mutex, and Run takes them off on the one worker thread and decodes
 * them outside the lock. No callback reports a result: the submitter keeps its own share of the
 * job and polls its done flag.
 */
#include "platform/http/BackgroundDecoder.h"

#include <utility>

namespace platform {

BackgroundDecoder::~BackgroundDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundDecoder::Submit(std::shared_ptr<DecodeJob> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        // Created under the lock, so two first submits at once cannot both start a thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundDecoder::Run() {
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        if (!job->cancelled) {
            auto texture = std::make_shared<Texture>();
            job->error = DecodeImage(job->bytes, job->limits, job->name, *texture);
            if (job->error.empty()) job->texture = std::move(texture);
        }
        job->bytes.clear();
        job->bytes.shrink_to_fit();
        // The release store comes last: a reader that sees done with an acquire load also sees the
        // finished error and texture.
        job->done.store(true, std::memory_order_release);
    }
}

}  // namespace platform
