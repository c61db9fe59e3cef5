#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"

namespace qm {
class Sprite;
class Touch;
}  // namespace qm

class ToolTray;

namespace spa {

// What the child has achieved; completion needs all of them.
enum Milestone : int {
    mask1Painted,
    mask1Washed,
    mask1Dried,
    mask2Painted,
    mask2Washed,
    mask2Dried,
    mask3Painted,
    mask3Washed,
    mask3Dried,
    browsPlucked,
    pimplesRemoved,
    darkCirclesRemoved,
    cucumbersOn,
    cucumbersWashed,
    cucumberFaceDried,
    steamDone,
    steamFaceDried,
    kMilestoneCount
};

// The work on the face of the page shown, shared by that page's tools: the mask painted, the
// wash finished, the cucumbers on the eyes, the masks' lines said. A new page starts it afresh.
struct PageWork {
    bool isMaskApplied = false;
    bool isShowerDone = false;
    std::array<bool, 2> cucumberOnEye{};   // eye A, then B
    std::array<bool, 2> cucumberPlaced{};  // cucumber 1, then 2
    bool areCucumbersOn = false;           // both eyes hold one
    std::array<bool, 3> maskVocalSaid{};   // each mask's line, once a visit to its page
};

// What a spa tool may ask of its level. A tool keeps its own state and its own pictures; this
// is what several tools share: the tray they are held in, the eyes, the praise and the bursts,
// and the face they work on (mask overlays, dirt layers, the painting texture, water drops).
class SpaLevel {
public:
    // The tray the tools are held in: hand-overs, the tool's sounds, which tool is held.
    virtual ToolTray& tray() = 0;
    virtual PageWork& work() = 0;
    // Puts the tool down now, as lifting the finger does (a finished step calls it).
    virtual void touchEndAction() = 0;
    // Lifts the sound throttle and stops the tool's sound.
    virtual void setIsSFX() = 0;
    virtual void setEyeBlink() = 0;
    // The eyes stay shut while a tool works near them.
    virtual void stopEyeBlink() = 0;
    virtual void hideHint() = 0;

    // The level's voice (the line cuts off the one playing) and milestones. `earn` and
    // `reward` are true the first time only; a reward bursts a tool-complete sparkle at the
    // face centre after `burstDelay`, and with a praise delay also queues praise line `line`
    // (0: left to chance).
    virtual void say(const char* line) = 0;
    virtual bool earned(Milestone m) const = 0;
    virtual bool earn(Milestone m) = 0;
    virtual bool reward(Milestone m, float burstDelay) = 0;
    virtual bool reward(Milestone m, float burstDelay, float praiseDelay, int line) = 0;
    virtual void burst(qm::Vec2 at, float delay) = 0;
    // A hair's or a pimple's own burst, on the level layer.
    virtual void faceBurst(const char* file, qm::Vec2 at) = 0;
    // The eyebrows line (`lateVocal`) after `delay`.
    virtual void scheduleLateVocal(float delay) = 0;
    // A named timer of the level (starting it again while pending keeps its first time).
    virtual void startTimer(const char* key, float delay, std::function<void()> callback) = 0;
    virtual void stopTimer(const char* key) = 0;

    // The face. Mask overlays 0 to 2 share one place over the face; dirt layer `mask` is the
    // one that mask takes away.
    virtual qm::Sprite& maskOverlay(int mask) = 0;
    virtual void resetMaskOverlays() = 0;
    virtual void removeDirt(int mask) = 0;
    virtual void setItemOpacity(int panelItem, uint8_t opacity) = 0;
    // The painting texture and its eraser (the towel wipes with the eraser too).
    virtual qm::Sprite& eraser() = 0;
    virtual void setRenderTexture() = 0;
    virtual void clearRenderTexture() = 0;
    // Stamps the eraser along the touch's move, `offset` from the finger (content units), and
    // tests the checkpoints under it: true once every checkpoint is covered.
    virtual bool paintStroke(const qm::Touch& touch, qm::Vec2 offset) = 0;
    // Water drops: running down after a wash; stopped and hidden; wiped where `area` meets
    // them (true while a drop is still wet).
    virtual void setDropAnimation() = 0;
    virtual void stopDrops() = 0;
    virtual bool wipeDrops(const qm::Rect& area) = 0;

protected:
    ~SpaLevel() = default;
};

}  // namespace spa
