#pragma once
// A pointer that reads as null once its object or component is destroyed, so a field that outlives
// its target never dangles. It holds the target's small life record (not the target), so a read is
// a flag test rather than a weak lock: every frame reads thousands of them.
#include <memory>

namespace platform {

struct Life {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.raw()), life_(other.lifeRecord()) {}

    void Reset(T* p) {
        ptr_ = p;
        life_ = p ? p->life() : nullptr;
    }
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    T* raw() const { return ptr_; }
    std::weak_ptr<Life> life() const { return life_; }
    const std::shared_ptr<Life>& lifeRecord() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace platform
