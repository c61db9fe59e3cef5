/*
 * Keeps one Element per target node, holding that node's actions, and steps the lists on each
 * update. byTarget_ finds an Element, while elements_ owns it and sets the stepping order. Removal
 * has two stages: markRemoved flags the entry, stops the action and lowers the counts, and compact
 * erases it. While updating_ is set the erasing waits for the end of update, so code called from a
 * step can add or remove actions without shifting the indices in use.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/SceneDispatch.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Node.h"

namespace qm {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        log::warn("actions", "runAction: the action is already running; ignored");
        return;
    }
    Element*& e = byTarget_[target];
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
        e->paused = paused;
    } else if (e->live == 0) {
        // An emptied element stays until the next update, so its old pause state is replaced here.
        // While live actions remain, the argument is ignored.
        e->paused = paused;
    }
    action->bornFrame = frames::current();
    e->actions.push_back({RefPtr<Action>(action)});
    ++e->live;
    ++total_;
    action->startWithTarget(target);
}

// A repeated call for a flagged entry returns before the counts drop again. Outside update the
// entry is erased at once, so the caller must not go on using the index.
void ActionManager::markRemoved(Element& e, std::size_t index) {
    Entry& entry = e.actions[index];
    if (entry.removed) return;
    entry.removed = true;
    e.dirty = true;
    --e.live;
    --total_;
    // Keep the action alive until compaction: it may be the one whose callback is running.
    entry.action->stop();
    if (!updating_) compact(e);
}

void ActionManager::compact(Element& e) {
    if (!e.dirty) return;
    e.actions.erase(std::remove_if(e.actions.begin(), e.actions.end(),
                                   [](const Entry& x) { return x.removed; }),
                    e.actions.end());
    e.dirty = false;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Element& e = *it->second;
    for (std::size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i].action.get() == action && !e.actions[i].removed) {
            markRemoved(e, i);
            return;
        }
    }
}

// Removes the first live match in the order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Element& e = *it->second;
    for (std::size_t i = 0; i < e.actions.size(); ++i) {
        if (!e.actions[i].removed && e.actions[i].action->getTag() == tag) {
            markRemoved(e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Element& e = *it->second;
    // Mark everything first: compaction would shift the indices under the loop.
    const bool wasUpdating = updating_;
    updating_ = true;
    for (std::size_t i = 0; i < e.actions.size(); ++i) markRemoved(e, i);
    // Restored rather than cleared: when a step called this, the outer pass still needs erasing to
    // wait.
    updating_ = wasUpdating;
    if (!updating_) compact(e);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (auto& entry : it->second->actions)
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : it->second->live;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it != byTarget_.end()) it->second->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it != byTarget_.end()) it->second->paused = false;
}

void ActionManager::update(float dt) {
    const uint64_t frame = frames::current();
    updating_ = true;
    // Targets added during the pass land beyond this count and wait for the next one.
    const std::size_t count = elements_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Element* e = elements_[i].get();
        if (e->paused || e->live == 0) continue;
        // Instant actions in a sequence call game code: it is the target's scene's.
        DispatchScope scope(e->target);
        // Actions started during this pass wait for the next frame.
        const std::size_t n = e->actions.size();
        // Entries are indexed afresh after a step, which may add actions and reallocate the
        // vector. A target paused midway keeps its remaining actions waiting.
        for (std::size_t k = 0; k < n && !e->paused; ++k) {
            if (e->actions[k].removed) continue;
            Action* a = e->actions[k].action.get();
            // An action added in frame 7 is passed over in frame 7 and first steps in frame 8.
            if (a->bornFrame >= frame) continue;
            a->step(dt);
            if (!e->actions[k].removed && a->isDone()) markRemoved(*e, k);
        }
    }
    updating_ = false;
    // Drop finished actions and targets that have none left.
    std::size_t out = 0;
    // Survivors slide down over dropped slots: with A, an empty B and C, A stays at 0, C moves to
    // 1 and the resize leaves two.
    for (std::unique_ptr<Element>& e : elements_) {
        compact(*e);
        if (e->actions.empty()) byTarget_.erase(e->target);
        else elements_[out++] = std::move(e);
    }
    elements_.resize(out);
}

}  // namespace qm
