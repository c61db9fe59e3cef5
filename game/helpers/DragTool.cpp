#include "game/helpers/DragTool.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
// The glide home, so that taking the item again stops it (and nothing else the item runs).
constexpr int kGlideTag = 0x6d6f7665;
}  // namespace

void DragTool::attach(qm::Sprite* item, const qm::Node* target, qm::Vec2 home,
                      qm::Vec2 fromFinger, float glideSeconds, Fingers fingers) {
    item_ = item;
    target_ = target;
    home_ = home;
    fromFinger_ = fromFinger;
    glideSeconds_ = glideSeconds;
    fingers_ = fingers;
    held_ = false;
}

bool DragTool::hits(qm::Vec2 at) const { return item_->boundingBox().containsPoint(at); }

bool DragTool::isHeldBy(int finger) const {
    return held_ && (fingers_ == Fingers::Any || finger == holder_);
}

bool DragTool::take(int finger) {
    // Where fingers are not told apart, a new touch on the item takes it again.
    if (held_ && fingers_ == Fingers::Holder) return false;
    held_ = true;
    holder_ = finger;
    item_->stopActionByTag(kGlideTag);
    return true;
}

DragTool::Move DragTool::moveTo(int finger, qm::Vec2 at) {
    if (!isHeldBy(finger)) return Move::NotHeld;
    item_->setPosition(at + fromFinger_);
    if (!item_->boundingBox().intersectsRect(target_->boundingBox())) return Move::Moved;
    held_ = false;
    return Move::OnTarget;
}

bool DragTool::letGo(int finger) {
    if (!isHeldBy(finger)) return false;
    held_ = false;
    if (glideSeconds_ > 0) {
        qm::Action* glide = qm::MoveTo::create(glideSeconds_, home_);
        glide->setTag(kGlideTag);
        item_->runAction(glide);
    } else {
        item_->setPosition(home_);
    }
    return true;
}

void DragTool::drop() { held_ = false; }
