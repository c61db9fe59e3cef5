/*
 * Runs the life of a held tool: a touch finds a tray row, locks the tray, hides the item and
 * starts the tool; moves place its picture; a release resets all tools and items. `heldRow_` says
 * whether a tool is held, while `locked_` lasts longer, until a timer after the release clears it.
 * Timers run on the owner node, so `attach` must come before any touch.
 */
#include "game/levels/spa/ToolTray.h"

#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/ui/SettingPanel.h"

namespace {
const char* const kReleaseKey = "touchEndAction";
const char* const kThrottleKey = "setIsSFX";
const char* const kUnlockKey = "setIsTouch";

qm::Vec2 fromFinger(qm::Vec2 at, qm::Vec2 offset) {
    return {at.x + offset.x * unitX(), at.y + offset.y * unitY()};
}
}  // namespace

void ToolTray::attach(qm::Node* owner, SettingPanel* panel, HintAnimation* hint,
                      std::function<void()> afterRelease) {
    owner_ = owner;
    panel_ = panel;
    hint_ = hint;
    afterRelease_ = std::move(afterRelease);
}

void ToolTray::setRows(const TrayRow* rows, std::size_t count) {
    rows_ = rows;
    rowCount_ = count;
}

bool ToolTray::hits(const TrayRow& row, qm::Vec2 p) const {
    const qm::Sprite* it = item(row.item);
    if (it->getOpacity() != kAvailable || it->getScale() <= 0) return false;
    // Without a grip width the sprite's own box counts. Otherwise, for an item at (400, 300), a
    // grip origin of (-20, -10) and units of 2, the area starts at (360, 280).
    if (row.grip.size.width <= 0) return it->boundingBox().containsPoint(p);
    const float s = designScale();
    const qm::Vec2 c = it->getPosition();
    const qm::Rect grip(c.x + row.grip.origin.x * unitX(), c.y + row.grip.origin.y * unitY(),
                        row.grip.size.width * s, row.grip.size.height * s);
    return grip.containsPoint(p);
}

bool ToolTray::touchBegan(const qm::Touch& finger, qm::Vec2 at, qm::Vec2 trayPoint) {
    if (locked_) return false;
    // Where hit areas overlap, the earlier row wins.
    for (std::size_t i = 0; i < rowCount_; ++i) {
        const TrayRow& row = rows_[i];
        if (!hits(row, trayPoint)) continue;
        locked_ = true;
        heldRow_ = &row;
        holder_ = finger.getID();
        qm::Audio::instance().playEffect(row.pickUpSound);
        qm::Sprite* it = item(row.item);
        // A running action could change the scale again. At scale 0 the item is hidden and `hits`
        // refuses it.
        it->stopAllActions();
        it->setScale(0);
        tool(row.tool)->picked(at);
        if (row.loopSound)
            loopSoundId_ = qm::Audio::instance().playEffect(row.loopSound, qm::SoundRepeat::Loop);
        return true;
    }
    return false;
}

void ToolTray::touchMoved(qm::Vec2 at, const qm::Touch& touch) {
    if (!heldRow_) return;
    const TrayRow& row = *heldRow_;
    Tool* t = tool(row.tool);
    panel_->HideSettingPanel();
    if (row.hidesHint) hint_->HideHint();
    t->held->setPosition(fromFinger(at, row.holdAt));
    // Must stay last: `moved` may call `release()`, which clears `heldRow_`. The local `row` still
    // refers to the table.
    t->moved({at, fromFinger(at, row.tip), touch});
}

const qm::Touch* ToolTray::holderIn(const std::vector<qm::Touch*>& touches) const {
    if (!heldRow_) return nullptr;
    for (const qm::Touch* t : touches)
        if (t->getID() == holder_) return t;
    return nullptr;
}

bool ToolTray::endsHold(const std::vector<qm::Touch*>& touches) const {
    return !heldRow_ || holderIn(touches);
}

void ToolTray::release() {
    // A pending hand-over is dropped, so it cannot release a tool picked up later.
    owner_->unscheduleCallback(kReleaseKey);
    owner_->unscheduleCallback(kThrottleKey);
    panel_->ShowSettingPanel();
    cutToolSound();
    qm::Audio::instance().stopEffect(toolSoundId_);
    qm::Audio::instance().stopEffect(loopSoundId_);
    for (const auto& t : tools_) {
        if (t->returnsToTray()) t->held->setPosition(kParked);
        t->released();
    }
    const float s = unitY();
    // The item of a tool that stays in the scene keeps its scale of 0, so it cannot be taken
    // twice.
    for (int i = 0; i < int(items_.size()); ++i)
        if (!staysOut(i)) item(i)->setScale(s);
    // Cleared after the `released()` calls, which can still ask which tool is held, and before the
    // level's part, which finds none.
    heldRow_ = nullptr;
    if (afterRelease_) afterRelease_();
    if (locked_) owner_->scheduleOnce([this](float) { unlock(); }, kUnlockDelay, kUnlockKey);
}

bool ToolTray::staysOut(int it) const {
    for (std::size_t i = 0; i < rowCount_; ++i)
        if (rows_[i].item == it && !tool(rows_[i].tool)->returnsToTray()) return true;
    return false;
}

void ToolTray::releaseAfter(float seconds) {
    owner_->scheduleOnce([this](float) { release(); }, seconds, kReleaseKey);
}

void ToolTray::playToolSound(const char* file, qm::SoundRepeat repeat) {
    toolSoundId_ = qm::Audio::instance().playEffect(file, repeat);
}

void ToolTray::playThrottled(const char* file, float seconds) {
    // With 1 second, a call at 0 plays, calls at 0.2 and 0.9 are dropped, and one at 1.1 plays
    // again. The timer also cuts a sound still running.
    if (toolSoundPlaying_) return;
    toolSoundPlaying_ = true;
    playToolSound(file);
    if (seconds > 0) owner_->scheduleOnce([this](float) { cutToolSound(); }, seconds, kThrottleKey);
}

void ToolTray::cutToolSound() {
    toolSoundPlaying_ = false;
    qm::Audio::instance().stopEffect(toolSoundId_);
}

void ToolTray::unlock() { locked_ = false; }
