#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

namespace qm {
class Scale9Sprite;
class Touch;
}  // namespace qm

// The game's scroll view: cells stacked along one axis in a container that the finger drags,
// with rubber-band edges, flick momentum, a scroll bar that sizes itself to the content and
// taps told apart from drags. The cells stand around the view's position: the view covers
// (-w / 2, -h / 2, w, h) of its own space and clips its children to that rectangle.
class VEScrollView : public qm::Layer {
public:
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    static VEScrollView* create();
    bool init() override;
    const char* className() const override { return "VEScrollView"; }

    void setViewSize(qm::Size size);
    void addCell(qm::Node* node);
    void removeCell(qm::Node* node);
    void removeAllCells();
    const std::vector<qm::Node*>& getAllCells() const;
    qm::Vec2 getContentOffset() const;
    void setContentOffset(qm::Vec2 offset);
    void setTouchEnabled(bool on) override;

    virtual void reArrange();
    virtual void makeScrollBar();
    void fadeScrollBar();
    // One smoothing step of the container towards `target` on the scroll axis; true when it
    // arrived.
    bool easing(float target);
    // The cell under a point of the window, handed to the tap callback; nullptr for none.
    qm::Node* touchCheck(qm::Vec2 point);
    qm::Rect boundingBox() const override;
    void visit(qm::Renderer& renderer, const qm::Affine& parentWorld, uint8_t parentOpacity) override;

    void update(float dt) override;
    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    // 0 until the creator chooses kHorizontal or kVertical.
    int scrollType = 0;
    std::function<void(qm::Node* cell)> tapCallback;

    // Whether the bar hangs from its leading end; one flag for every scroll view of the game.
    static bool barAtLeadingEnd;

    qm::Node* container = nullptr;
    qm::Size viewSize;
    // How far the cells reach along both axes (the view's own content size is its view size).
    qm::Size contentSize;
    bool touching = false;
    bool active = false;
    // The last drag step, or after a release the speed of the flick.
    float speed = 0;
    int direction = 1;
    // How far the drag went past an edge.
    float overshoot = 0;
    qm::Scale9Sprite* scrollBar = nullptr;
    float barRatio = 0;
    qm::Size barSize;

private:
    bool scrollTypeKnown() const;
    // The container's range: x from -limit.width to 0, y from 0 to limit.height.
    qm::Size limits() const;
    void placeScrollBar();
    void scrollTouch(qm::Vec2 step);
};
