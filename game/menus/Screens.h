#pragma once
#include <functional>

namespace qm {
class Layer;
class Node;
class Scene;
}  // namespace qm

// The scenes the screens move between. A screen that is not built yet gives nullptr (and a
// log line), and the caller stays where it is.
qm::Scene* titleScene();
qm::Scene* levelSelectionScene();
// Level 1 spa, 2 makeover, 3 hidden objects, 4 tailoring.
qm::Scene* levelScene(int level);
bool levelExists(int level);
// Tests put their own scenes in the place of the levels (every level then exists); an empty
// function gives the game's own back.
void setLevelScenesForTesting(std::function<qm::Scene*(int level)> make);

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
