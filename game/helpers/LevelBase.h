#pragma once
#include <cstddef>

#include "game/app/GameScreen.h"
#include "game/helpers/Milestones.h"
#include "game/helpers/RoomScenery.h"
#include "game/helpers/Voice.h"

namespace qm {
class Node;
class ParticleSystem;
class Sprite;
}

class HintAnimation;
class ParticleSetup;
class SettingPanel;

// What a level is, for the pieces every level shares.
struct LevelDescription {
    int level;  // whichLevel while the level is shown
    const char* analyticsName;
    int hintZ;
    int panelZ;
    // The content layer holds the scenery, the snow and the bursts. A width below 1 squeezes it
    // about the middle; without a content layer they go on the level itself.
    bool contentLayer;
    float contentWidth;
    int contentZ;
    int snowZ;
    int particlesZ;
    PraiseLines praise;
    std::size_t milestoneCount;
    // The settings key the level's first completion writes 1 to; nullptr for none.
    const char* completedKey;
    float backKeyDelay;
};

// A level screen: the content layer, snow, bursts, settings panel and hint made from one
// description, the level's voice and milestones, its completion flag and its back key.
class LevelBase : public GameScreen {
public:
    // The back key of every level: back to the level selection.
    void keyBackClicked() override;

    // The shared pieces as tests and tools outside the level read them: none of them can be
    // replaced from outside, the voice and the milestones not driven.
    struct Pieces {
        const Voice& voice;
        const Milestones& milestones;
        qm::Layer* contentLayer;
        HintAnimation* hint;
        SettingPanel* settingPanel;
        ParticleSetup* particles;
        qm::ParticleSystem* snow;
    };
    Pieces pieces() const {
        return {voice, milestones, contentLayer, hint, settingPanel, particles, snow};
    }
    const LevelDescription& description() const { return *description_; }

    // Earn once: the milestone's first time bursts a tool-complete sparkle at `at` after
    // `burstDelay`. True when it was earned now.
    template <class M>
    bool earnOnce(M m, qm::Vec2 at, float burstDelay) {
        if (!milestones.earnOnce(m)) return false;
        toolCompleteBurst(at, burstDelay);
        return true;
    }
    // Earn once with a praise from the queue after `praiseDelay` (line 0 leaves the line to
    // what is asked for, or to chance).
    template <class M>
    bool earnOnce(M m, qm::Vec2 at, float burstDelay, float praiseDelay, int praiseLine) {
        if (!earnOnce(m, at, burstDelay)) return false;
        voice.praiseAfter(praiseDelay, praiseLine);
        return true;
    }
    void toolCompleteBurst(qm::Vec2 at, float delay);
    // The completion every level shows: the sounded burst at `at` after `burstDelay`, and the
    // settings panel's next-level arrow swelling for `arrowPulse` seconds after each `arrowPause`.
    void celebrateCompletion(qm::Vec2 at, float burstDelay, float arrowPulse, float arrowPause);

protected:
    Voice voice;
    Milestones milestones;
    // The content layer, or the level itself when it has none.
    qm::Layer* contentLayer = nullptr;
    HintAnimation* hint = nullptr;
    SettingPanel* settingPanel = nullptr;
    ParticleSetup* particles = nullptr;
    qm::ParticleSystem* snow = nullptr;

    // Creation steps 1 to 4: the screen, whichLevel, then the content layer, snow, bursts,
    // settings panel and hint in that order.
    void beginLevel(const LevelDescription& description);
    // The last creation step: back key after the level's delay, the host's scale at once.
    void finishLevel();

    // Adds the room's three pictures to `parent`, in that order.
    static RoomSprites addRoomScenery(qm::Node* parent, const RoomScenery& room);

    // Writes the level's completion flag on its first completion ever; later ones leave it.
    void completeLevel();

private:
    const LevelDescription* description_ = nullptr;
};
