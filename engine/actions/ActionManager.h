#pragma once
#include <unordered_map>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qm {

class Node;

// Steps every running action once a frame. Actions of a paused target (a node that is not in
// the running scene) wait; actions added during frame F first step in frame F+1.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

    std::size_t totalActions() const { return total_; }

private:
    struct Entry {
        RefPtr<Action> action;
        bool removed = false;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Entry> actions;
        bool paused = false;
        bool dirty = false;
        unsigned live = 0;
    };

    void markRemoved(Element& e, std::size_t index);
    void compact(Element& e);

    std::unordered_map<Node*, Element*> byTarget_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::size_t total_ = 0;
    bool updating_ = false;
};

}  // namespace qm
