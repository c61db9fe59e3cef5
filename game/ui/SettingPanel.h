#pragma once
#include <vector>

#include "engine/scene/Layer.h"

namespace qm {
class Menu;
class MenuItemImage;
class Node;
class Ref;
class Touch;
}  // namespace qm

// Every level's settings button, which fans out back-to-menu, music, effects and share, and
// the two arrows to the next and previous level. The level adds it at z 1000.
class SettingPanel : public qm::Layer {
public:
    static SettingPanel* create();
    bool init() override;
    const char* className() const override { return "SettingPanel"; }

    void ReAlignPanel();
    void ShowSettingPanel();
    void HideSettingPanel();
    void EnabledPanel(float dt = 0);
    void DisabledPanel();
    void ActionOnSettingPanel(qm::Ref* sender);
    void ChangeLevel1(float dt);

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    // The side the panel stands on: the owning level sets it before ReAlignPanel.
    void setRightSide(bool right) { isRightSide = right ? 1 : 0; }
    // The menu of every button shown and taking taps, or hidden and deaf (a popup over it).
    void showMenu(bool shown);
    void showPreviousArrow(bool shown);
    // The arrow a finished level pulses.
    qm::MenuItemImage* nextLevelArrow() const { return nextLevelButton; }
    // A picture of the level's that the shared picture leaves out, as it does the panel's menu.
    void keepOutOfPicture(qm::Node* node) { keptOut_.push_back(node); }

    // What tests read of the panel; nothing in it can be replaced from outside.
    struct View {
        int isRightSide, open, direction;
        unsigned lastClickSound;
        qm::MenuItemImage *settingsButton, *menuButton, *musicButton, *effectsButton,
            *shareButton, *nextLevelButton, *prevLevelButton;
        qm::Menu* menu;
    };
    View view() const {
        return {isRightSide,   open,        direction,     lastClickSound, settingsButton,
                menuButton,    musicButton, effectsButton, shareButton,    nextLevelButton,
                prevLevelButton, menu};
    }

private:
    int isRightSide = 0;
    int open = 0;
    int direction = 1;
    unsigned lastClickSound = 0;
    qm::MenuItemImage* settingsButton = nullptr;
    qm::MenuItemImage* menuButton = nullptr;
    qm::MenuItemImage* musicButton = nullptr;
    qm::MenuItemImage* effectsButton = nullptr;
    qm::MenuItemImage* shareButton = nullptr;
    qm::MenuItemImage* nextLevelButton = nullptr;
    qm::MenuItemImage* prevLevelButton = nullptr;
    qm::Menu* menu = nullptr;

    void clickFeedback(qm::MenuItemImage* item);
    void toggleSettings();
    void shareCapture();
    qm::Layer* owningLevel() const;
    std::vector<qm::MenuItemImage*> fanButtons() const;

    qm::Vec2 location;
    std::vector<qm::Node*> keptOut_;
};
