/*
 * Keeps observers in one list and, during a post, looks each matching one up again by id just
 * before its call, so callbacks may add or remove observers meanwhile.
 */
#include "engine/runtime/NotificationCenter.h"

#include <algorithm>

namespace qm {

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback) {
    // A repeated target and name keeps the first callback and discards the new one.
    for (auto& o : observers_)
        if (o.target == target && o.name == name) return;
    observers_.push_back({target, name, std::move(callback), nextId_++});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<unsigned> ids;
    for (auto& o : observers_)
        if (o.name == name) ids.push_back(o.id);
    for (unsigned id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) continue;
        // Copied because the callback may remove its own observer or grow the vector, which would
        // destroy the function while it runs.
        Callback cb = it->callback;
        cb(object);
    }
}

}  // namespace qm
