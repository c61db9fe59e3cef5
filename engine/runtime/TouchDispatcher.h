#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/runtime/Touch.h"

namespace qm {

class Layer;
class Menu;
class Node;

// Delivers touches and the back key to the running scene.
// - A menu claims a touch on begin when it is enabled, it and all its ancestors are visible
//   and an enabled, visible item contains the touch; the topmost menu in drawing order wins.
//   A claimed touch goes only to its menu, which activates the item on release inside it.
// - Every touch-enabled layer of the running scene gets the unclaimed touches of an event
//   as one set, in the order the layers enabled touch.
// - A layer or menu disabled during dispatch gets nothing more from that event.
// - The back key goes to every keypad-enabled layer in the order they enabled it.
// - Nothing is delivered while a transition runs, nor of a touch that begins outside the design
//   area (Director::isInDesignArea).
class TouchDispatcher {
public:
    using ViewTouch = std::pair<int, Vec2>;  // id, location in view pixels

    void touchesBegan(const std::vector<ViewTouch>& touches);
    void touchesMoved(const std::vector<ViewTouch>& touches);
    void touchesEnded(const std::vector<ViewTouch>& touches);
    void touchesCancelled(const std::vector<ViewTouch>& touches);
    void backKey();

    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    void addKeypadLayer(Layer* layer);
    void removeKeypadLayer(Layer* layer);
    void addMenu(Menu* menu);
    void removeMenu(Menu* menu);

    // Forget all touches in flight (scene reset).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, const std::vector<ViewTouch>& touches);
    void deliverToLayers(Phase phase, const std::vector<Touch*>& set);
    std::vector<Menu*> menusTopmostFirst() const;

    std::vector<Layer*> layers_;
    std::vector<Layer*> keypadLayers_;
    std::vector<Menu*> menus_;
    std::map<int, std::unique_ptr<Touch>> touches_;
    std::map<int, Menu*> claimed_;
};

}  // namespace qm
