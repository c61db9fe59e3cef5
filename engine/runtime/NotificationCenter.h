#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qm {

class Ref;

// Named notifications: observers are keyed by target and name and are called in the order
// they were added. An observer removed during a post is not called.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    void addObserver(Ref* target, const std::string& name, Callback callback);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount() const { return observers_.size(); }

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        unsigned id;
    };
    std::vector<Observer> observers_;
    unsigned nextId_ = 1;
};

}  // namespace qm
