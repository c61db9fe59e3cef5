#pragma once
#include <array>
#include <vector>

namespace qm {
class Label;
class Layer;
class MenuItemImage;
class Node;
class Ref;
class Scene;
}  // namespace qm

class SettingPanel;

// The level's two popups, plain layers that slide in and out: the task popup that announces
// the objects and the time, and the time-out popup with its buttons to the level selection and
// to a fresh start. While a popup is up the settings panel's menu is hidden.
class Popups {
public:
    // What the popups need of their level.
    struct Level {
        qm::Node* screen = nullptr;  // holds the popups and runs their timers
        SettingPanel* panel = nullptr;
        qm::Scene* (*freshLevel)() = nullptr;  // the retry's new level
    };

    void attach(Level level) { level_ = level; }
    // The task popup drops in, stays and flies up, with its sound twice.
    void setTaskPopup();
    void setTimeOutPopup();
    // The time is up: the time-out popup rises into view.
    void showTimeOut();

    void popupSound();
    void ButtonAction(qm::Ref* item);

    const qm::Layer* taskPopup() const { return taskPopup_; }
    const qm::Layer* timeOutPopup() const { return timeOutPopup_; }
    // The task popup's texts in table order.
    const std::vector<const qm::Label*>& taskTexts() const { return taskTexts_; }
    const qm::Label* timeOutMessage() const { return timeOutMessage_; }
    // Button 1 to 3 of the time-out popup.
    const qm::MenuItemImage* timeOutButton(int tag) const {
        return timeOutButtons_[std::size_t(tag - 1)];
    }

private:
    void hideSettingMenu();

    Level level_;
    qm::Layer* taskPopup_ = nullptr;
    qm::Layer* timeOutPopup_ = nullptr;
    std::vector<const qm::Label*> taskTexts_;
    qm::Label* timeOutMessage_ = nullptr;
    std::array<qm::MenuItemImage*, 3> timeOutButtons_{};
};
