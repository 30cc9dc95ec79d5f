/*
 * Keeps the reward handlers in subscription order, each tied to the life of its owning component.
 * Subscribe adds an entry, Keys lists the live ones, and Take or Drop removes them by key, so a
 * handler is handed out once at most.
 */
#include "services/RewardedVideoEvent.h"

#include <algorithm>

namespace game::services {

// The owner counts as gone either when its Life object is freed or when that object is marked not
// alive.
bool RewardedVideoEvent::Entry::alive() const {
    auto l = life.lock();
    return l && l->alive;
}

void RewardedVideoEvent::Prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive(); }),
                   entries_.end());
}

bool RewardedVideoEvent::Subscribe(platform::Component& owner, const std::string& name, Handler handler) {
    // Keys compare the owner's address, which a new component may reuse. A dead entry left under
    // the same key would come first in Take and hide the live one.
    Prune();
    if (IsSubscribed(owner, name)) return false;
    entries_.push_back({{&owner, name}, owner.life(), std::move(handler)});
    return true;
}

void RewardedVideoEvent::Unsubscribe(const platform::Component& owner, const std::string& name) {
    Key key{&owner, name};
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; }),
                   entries_.end());
}

bool RewardedVideoEvent::IsSubscribed(const platform::Component& owner, const std::string& name) const {
    Key key{&owner, name};
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key && e.alive(); });
}

std::vector<RewardedVideoEvent::Key> RewardedVideoEvent::Keys() const {
    std::vector<Key> keys;
    for (auto& e : entries_)
        if (e.alive()) keys.push_back(e.key);
    return keys;
}

int RewardedVideoEvent::size() const { return static_cast<int>(Keys().size()); }

RewardedVideoEvent::Handler RewardedVideoEvent::Take(const Key& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!(it->key == key)) continue;
        Handler h = it->alive() ? std::move(it->handler) : Handler{};
        // The handler is moved out beforehand, since erasing destroys the entry and invalidates
        // the iterator.
        entries_.erase(it);
        return h;
    }
    return {};
}

void RewardedVideoEvent::Drop(const std::vector<Key>& keys) {
    // The returned handler is discarded uncalled; a key no longer present is skipped.
    for (auto& k : keys) Take(k);
}

}  // namespace game::services
