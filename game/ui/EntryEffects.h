#pragma once
#include <string>

#include "engine/actions/Action.h"

namespace qm {
class Node;
class MenuItem;
class MenuItemImage;
}  // namespace qm

enum ActionEffects {
    ElasticFromTop = 0,
    ElasticFromBottom = 1,
    ElasticFromLeft = 2,
    ElasticFromRight = 3,
    ExitToTop = 4,
    ExitToBottom = 5,
    ExitToLeft = 6,
    ExitToRight = 7,
    PulseShrink = 8,
    PulseGrow = 9,
    Shake = 10,
    JellySquash = 11,
};

// Canned entry, exit, pulse, shake and squash effects for panels and buttons.
class EntryEffects {
public:
    // A kind above 11 does nothing.
    static void EntryAction(qm::Node* node, float duration, float delay, int kind);
};

class JellyEffects {
public:
    // An endless pulse that draws the eye to a button.
    static void Indication_Circle_Large(qm::MenuItemImage* item, float pulse, float pause);
    // Tap feedback: a tall stretch that settles back with a slight overshoot.
    static void ShakingJelly_Square_menu(qm::MenuItem* item, float settle, float stretch);
};

// Measures `duration`; when it has passed, the target sprite shows the image file and keeps
// it (the swap runs on the target by itself, so stopping this action does not cancel it).
class ImageChangeAction : public qm::ActionInterval {
public:
    static ImageChangeAction* create(const std::string& file, float delay);
    bool init(const std::string& file, float duration);
    void startWithTarget(qm::Node* target) override;
    void update(double t) override;
    void stop() override;
    const std::string& getFileName() const { return file_; }
    ImageChangeAction* clone() const;

private:
    void showImage(qm::Node* target) const;
    std::string file_;
    bool swapped_ = false;
    double progress_ = 0;
};

// Plays a sound effect once while it runs and stops it when the action ends or is removed,
// so the sound lasts at most `duration`. It does not look at the effects switch.
class SoundAction : public qm::ActionInterval {
public:
    static SoundAction* create(const std::string& file, float duration);
    bool init(const std::string& file, float duration);
    void startWithTarget(qm::Node* target) override;
    void stop() override;
    SoundAction* reverse() const;
    const std::string& getFileName() const { return file_; }
    unsigned getID() const { return id_; }
    SoundAction* clone() const;

private:
    std::string file_;
    unsigned id_ = 0;
};
