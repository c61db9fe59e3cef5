#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/Audio.h"

namespace qm {
class Node;
class Sprite;
class Touch;
}  // namespace qm

class HintAnimation;
class SettingPanel;

// Where the finger is while it holds a tool: the touch point, the tool's working tip and the
// touch itself (for the previous location of a stroke).
struct ToolTouch {
    qm::Vec2 at;
    qm::Vec2 tip;
    const qm::Touch& touch;
};

// A tool the child takes from the tray and drags. The tray moves its held picture; the tool
// does what it does to the scene.
class Tool {
public:
    virtual ~Tool() = default;
    // Taken from the tray at `at`: put the held picture where it starts and show what it can reach.
    virtual void picked(qm::Vec2 at) = 0;
    virtual void moved(const ToolTouch& t) = 0;
    // Every release puts every tool back (not only the one held): hide indicators, park extras.
    virtual void released() {}
    // A tool left where it was dropped (a cucumber slice on an eye) keeps its tray item empty.
    virtual bool returnsToTray() const { return true; }

    qm::Sprite* held = nullptr;
};

// One way to take a tool: the tray item under the finger, which tool it gives, where the tool
// works and how it sounds. `id` is the level's own number for it; `item` and `tool` index the
// sprites and tools the level added.
struct TrayRow {
    int id;
    int item;
    int tool;
    qm::Vec2 tip;      // the working point, design units from the finger
    qm::Vec2 holdAt;   // the held picture while moving, design units from the finger
    const char* pickUpSound;
    const char* loopSound;  // plays while the tool is held; nullptr for none
    bool hidesHint;         // moving the tool hides the hint
    // The hit area around the item: lower left corner in design units from its position and
    // size in design scale. An empty grip takes the item's bounding box.
    qm::Rect grip;
};

// The tray a level's tools are taken from. It does what every tool shares: the hit test on the
// tray, the one-finger lock (from the pick-up to `kUnlockDelay` after the release), holding and
// moving the held picture, parking it, putting the tray items back, and stopping the tool's
// sounds and timers on release. A held tool belongs to the finger that took it: other fingers
// neither move it nor let it go.
class ToolTray {
public:
    static constexpr float kUnlockDelay = 0.5f;

    // `owner` runs the tray's timers; `afterRelease` is the level's part of every release.
    void attach(qm::Node* owner, SettingPanel* panel, HintAnimation* hint,
                std::function<void()> afterRelease);
    void addItem(qm::Sprite* item) { items_.push_back(item); }
    void addTool(std::unique_ptr<Tool> tool) { tools_.push_back(std::move(tool)); }
    void setRows(const TrayRow* rows, std::size_t count);

    // Touch begin of `finger` at the level point `at`; `trayPoint` is the same point on the
    // tray's page. Picks the first available item under it (full opacity, not shrunk away).
    // False when locked or nothing was there.
    bool touchBegan(const qm::Touch& finger, qm::Vec2 at, qm::Vec2 trayPoint);
    // The held tool's finger moved to `at`.
    void touchMoved(qm::Vec2 at, const qm::Touch& touch);
    // The finger holding the tool among an event's touches; nullptr when no tool is held or its
    // finger is not among them.
    const qm::Touch* holderIn(const std::vector<qm::Touch*>& touches) const;
    // Whether touches ending (or cancelled) let the tool go: its own finger is among them, or
    // no tool is held (a release then puts back what a finished step already put back).
    bool endsHold(const std::vector<qm::Touch*>& touches) const;
    // Puts everything back and runs the level's part; unlocks after kUnlockDelay.
    void release();
    // A finished step hands the tool back after `seconds` (a pending hand-over keeps its time).
    void releaseAfter(float seconds);

    // The held tool's sound. A throttled one plays only when none is playing and lets the next
    // through after `seconds` (0: not before the release).
    void playToolSound(const char* file, qm::SoundRepeat repeat = qm::SoundRepeat::Once);
    void playThrottled(const char* file, float seconds);
    // Lifts the throttle and stops the tool's sound.
    void cutToolSound();

    bool isLocked() const { return locked_; }
    const Tool* heldTool() const { return heldRow_ ? tool(heldRow_->tool) : nullptr; }
    bool isHolding(const Tool* t) const { return t && heldTool() == t; }
    // The held row's id, or `none`.
    int heldId(int none) const { return heldRow_ ? heldRow_->id : none; }
    qm::Sprite* item(int i) const { return items_[std::size_t(i)]; }
    Tool* tool(int i) const { return tools_[std::size_t(i)].get(); }
    unsigned toolSoundId() const { return toolSoundId_; }
    unsigned loopSoundId() const { return loopSoundId_; }
    bool isToolSoundPlaying() const { return toolSoundPlaying_; }

private:
    bool hits(const TrayRow& row, qm::Vec2 trayPoint) const;
    bool staysOut(int item) const;
    void unlock();

    qm::Node* owner_ = nullptr;
    SettingPanel* panel_ = nullptr;
    HintAnimation* hint_ = nullptr;
    std::function<void()> afterRelease_;
    std::vector<qm::Sprite*> items_;
    std::vector<std::unique_ptr<Tool>> tools_;
    const TrayRow* rows_ = nullptr;
    std::size_t rowCount_ = 0;
    const TrayRow* heldRow_ = nullptr;
    int holder_ = 0;  // the touch id of the finger that took the held tool
    bool locked_ = false;
    unsigned toolSoundId_ = 0;
    unsigned loopSoundId_ = 0;
    bool toolSoundPlaying_ = false;
};
