/*
 * Turns batches of view touches into calls on menus and layers. dispatch() handles all four
 * phases: it looks up or creates the Touch for each id, offers a new one to the menus from the
 * topmost down, and routes later events to the menu that claimed it. What no menu holds is
 * gathered and handed to the layers as one set at the end. touches_ owns the Touch objects until
 * they end or are cancelled; layers and menus are held as raw pointers, so they have to be removed
 * before they are destroyed.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/runtime/Director.h"
#include "engine/runtime/SceneDispatch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace qm {

namespace {
template <class T>
void addOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void removeFrom(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
template <class T>
bool contains(const std::vector<T*>& v, T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

void TouchDispatcher::addLayer(Layer* l) { addOnce(layers_, l); }
void TouchDispatcher::removeLayer(Layer* l) { removeFrom(layers_, l); }
void TouchDispatcher::addKeypadLayer(Layer* l) { addOnce(keypadLayers_, l); }
void TouchDispatcher::removeKeypadLayer(Layer* l) { removeFrom(keypadLayers_, l); }
void TouchDispatcher::addMenu(Menu* m) { addOnce(menus_, m); }

// claimed_ holds raw pointers too, so claims go with the menu; otherwise the next move of a held
// finger would still call into it.
void TouchDispatcher::removeMenu(Menu* m) {
    removeFrom(menus_, m);
    for (auto it = claimed_.begin(); it != claimed_.end();) {
        if (it->second == m) it = claimed_.erase(it);
        else ++it;
    }
}

void TouchDispatcher::reset() {
    touches_.clear();
    claimed_.clear();
}

std::vector<Menu*> TouchDispatcher::menusTopmostFirst() const {
    std::vector<Menu*> order;
    Scene* scene = Director::instance().getRunningScene();
    if (!scene || menus_.empty()) return order;
    // Drawing order is a depth-first walk with children sorted by z; the last drawn is on top.
    std::function<void(Node*)> walk = [&](Node* n) {
        const auto& kids = n->getChildren();
        std::size_t i = 0;
        // Children below zero draw before their parent, the rest after. A menu with child menus at
        // z -1 and 2 gives -1, parent, 2, and the reversal puts 2 first.
        for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) walk(kids[i]);
        // Registered menus outside the running scene are not reached by the walk and so cannot
        // claim.
        if (auto* m = dynamic_cast<Menu*>(n); m && contains(menus_, m)) order.push_back(m);
        for (; i < kids.size(); ++i) walk(kids[i]);
    };
    walk(scene);
    std::reverse(order.begin(), order.end());
    return order;
}

void TouchDispatcher::deliverToLayers(Phase phase, const std::vector<Touch*>& set) {
    if (set.empty()) return;
    auto snapshot = layers_;
    for (Layer* l : snapshot) {
        // A callback may have removed a later layer, so membership is checked before the pointer
        // is used.
        if (!contains(layers_, l) || !l->isTouchEnabled()) continue;
        l->retain();
        DispatchScope scope(l);
        switch (phase) {
            case Phase::Began: l->touchesBegan(set); break;
            case Phase::Moved: l->touchesMoved(set); break;
            case Phase::Ended: l->touchesEnded(set); break;
            case Phase::Cancelled: l->touchesCancelled(set); break;
        }
        l->release();
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<ViewTouch>& in) {
    const bool blocked = Director::instance().isInTransition();
    std::vector<Touch*> unclaimed;
    std::vector<int> finished;
    for (auto& [id, where] : in) {
        Touch* t = nullptr;
        if (phase == Phase::Began) {
            auto& slot = touches_[id];
            slot = std::make_unique<Touch>(id, where);
            t = slot.get();
        } else {
            auto it = touches_.find(id);
            if (it == touches_.end()) continue;  // never began (or began during a transition)
            t = it->second.get();
            t->moveTo(where);
        }
        // Noted before the checks below, so that a finger lifted during a transition is still
        // forgotten.
        if (phase == Phase::Ended || phase == Phase::Cancelled) finished.push_back(id);
        // A touch that starts in the margins around the design area (a frame of another shape
        // under KeepShape) never began for the game; one that starts inside is followed
        // wherever it goes.
        const bool outside = phase == Phase::Began &&
            !Director::instance().isInDesignArea(Director::instance().convertToGL(where));
        if (blocked || outside) {
            if (phase == Phase::Began) touches_.erase(id);
            continue;
        }
        if (phase == Phase::Began) {
            bool taken = false;
            for (Menu* m : menusTopmostFirst()) {
                if (m->canClaim(*t)) {
                    // Claimed before the call, so that a menu removed by its own callback takes
                    // the claim with it.
                    claimed_[id] = m;
                    m->retain();
                    {
                        DispatchScope scope(m);
                        m->touchBegan(*t);
                    }
                    m->release();
                    taken = true;
                    break;
                }
            }
            if (!taken) unclaimed.push_back(t);
            continue;
        }
        auto c = claimed_.find(id);
        if (c == claimed_.end()) {
            unclaimed.push_back(t);
            continue;
        }
        Menu* m = c->second;
        // Erased while the iterator is valid: the callback may remove the menu, and removeMenu()
        // erases claims.
        if (phase != Phase::Moved) claimed_.erase(c);
        m->retain();
        {
            DispatchScope scope(m);
            if (phase == Phase::Moved) m->touchMoved(*t);
            else if (phase == Phase::Ended) m->touchEnded(*t);
            else m->touchCancelled(*t);
        }
        m->release();
    }
    if (!blocked) deliverToLayers(phase, unclaimed);
    // The layers' set points into touches_, so the records go only after delivery. The claim is
    // erased here as well for touches that ended during a transition, which skip the erase above.
    for (int id : finished) {
        claimed_.erase(id);
        touches_.erase(id);
    }
}

void TouchDispatcher::touchesBegan(const std::vector<ViewTouch>& t) { dispatch(Phase::Began, t); }
void TouchDispatcher::touchesMoved(const std::vector<ViewTouch>& t) { dispatch(Phase::Moved, t); }
void TouchDispatcher::touchesEnded(const std::vector<ViewTouch>& t) { dispatch(Phase::Ended, t); }
void TouchDispatcher::touchesCancelled(const std::vector<ViewTouch>& t) {
    dispatch(Phase::Cancelled, t);
}

void TouchDispatcher::backKey() {
    if (Director::instance().isInTransition()) return;
    // A copy, since a handler may change the list; a layer added during the press waits for the
    // next one.
    auto snapshot = keypadLayers_;
    for (Layer* l : snapshot) {
        if (!contains(keypadLayers_, l) || !l->isKeypadEnabled()) continue;
        l->retain();
        {
            DispatchScope scope(l);
            l->keyBackClicked();
        }
        l->release();
    }
}

}  // namespace qm
