#pragma once
// The facade's rewarded-video event. A handler is known by its owning component and a name, so the
// same handler is never subscribed twice, and a handler whose owner is gone is never called.
#include "services/Mediation.h"

#include "platform/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace game::services {

class RewardedVideoEvent {
public:
    using Handler = std::function<void(const Placement&)>;
    struct Key {
        const platform::Component* owner = nullptr;
        std::string name;
        bool operator==(const Key&) const = default;
    };

    /// Adds the handler; returns false (and changes nothing) when `owner` already has `name` subscribed.
    bool Subscribe(platform::Component& owner, const std::string& name, Handler handler);
    void Unsubscribe(const platform::Component& owner, const std::string& name);
    bool IsSubscribed(const platform::Component& owner, const std::string& name) const;
    /// Live subscriptions, in the order they were made.
    std::vector<Key> Keys() const;
    int size() const;

    /// Removes the handler under `key` and returns it (empty when it is gone or its owner died).
    Handler Take(const Key& key);
    void Drop(const std::vector<Key>& keys);

private:
    struct Entry {
        Key key;
        std::weak_ptr<platform::Life> life;
        Handler handler;
        bool alive() const;
    };
    void Prune();
    std::vector<Entry> entries_;
};

}  // namespace game::services
