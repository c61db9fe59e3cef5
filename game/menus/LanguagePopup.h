#pragma once

namespace qm {
class Layer;
class Node;
}  // namespace qm

// The language popup the title and level selection screens open over themselves.
qm::Layer* languagePopup();

// Both screens open and close the popup the same way. Opening plays the button sound, sets
// the popup flag, gives the press feedback and hides the more button; the popup goes on top
// of the screen at z-order 10,000,000.
void openLanguagePopup(qm::Layer* screen, qm::Node* button);
// The back key's close: tells the host which screen shows again and removes the popup.
void closeLanguagePopup(qm::Layer* screen, bool onMainScreen);
// Whether the popup is open over this screen.
bool languagePopupShown(const qm::Layer* screen);
