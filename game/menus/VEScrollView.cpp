/*
 * Scrolls a stack of cells by moving one container node inside a clipped view, along the axis
 * chosen by scrollType. Adding or removing a cell runs reArrange, which places the cells and
 * measures contentSize; the scroll limits, the rubber band and the bar are worked out from that
 * size. A touch inside the view stops old motion and shows the bar, drag steps move the container,
 * and the release leaves a speed that update spends frame by frame or eases back from an edge. The
 * view size and scrollType must be set before cells are added, because the layout reads both.
 */
#include "game/menus/VEScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "game/app/Globals.h"

using namespace qm;

namespace {

// Cells are measured against the design size of the window's orientation.
constexpr float kDesignLong = 1024;
constexpr float kDesignShort = 768;

// A release closer than this to where the touch began is a tap.
constexpr float kTapDistance = 10;
// Momentum lost per frame after a flick.
constexpr float kSpeedLossPerFrame = 1.0f;
// Share of the way back to the edge covered per frame, and the distance that counts as there.
constexpr float kEasingShare = 0.2f;
constexpr float kSnapDistance = 0.1f;

constexpr const char* kVerticalBarImage = "scrollbar_vertical.png";
constexpr const char* kHorizontalBarImage = "scrollbar_horizontal.png";
// The one-point square at (5, 5) is the part that stretches, so the bar's ends keep their shape at
// any length.
constexpr Rect kBarCentre{5, 5, 1, 1};
constexpr int kBarZ = 2;
// Short content still gets a bar a finger can see.
constexpr float kMinBarLength = 30;
// The bar runs this far inside the view's edge.
constexpr float kBarInset = 6;
constexpr float kBarFadeTime = 1.0f;

}  // namespace

// Starts true to match the anchors makeScrollBar gives a new bar: top for vertical, left for
// horizontal.
bool VEScrollView::barAtLeadingEnd = true;

VEScrollView* VEScrollView::create() { return createAutoreleased<VEScrollView>(); }

bool VEScrollView::init() {
    Layer::init();
    container = Node::create();
    addChild(container);
    setClipsChildren(true);
    scheduleUpdate();
    // Straight to the layer: arranging now would only log the missing scroll type.
    Layer::setTouchEnabled(true);
    // Set by hand because the override that normally sets it was bypassed; update does nothing
    // while it is false.
    active = true;
    return true;
}

// A cell draws inside its own box, so the container visits only the cells that meet the view.
void VEScrollView::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    // The clipping rectangle is in the view's space and the cells are in the container's, so it
    // goes through the inverse transform. With a view 400 high and the container moved up to y =
    // 100, the visited band is -300 to 100. It must be set before Layer::visit draws the children.
    container->setVisitedArea(
        container->nodeToParentTransform().inverted().applyToRect(getClippingRect()));
    Layer::visit(renderer, parentWorld, parentOpacity);
}

bool VEScrollView::scrollTypeKnown() const {
    if (scrollType == kHorizontal || scrollType == kVertical) return true;
    log::debug("wrong scroll type");
    return false;
}

// Only the container's y goes back to 0, and cells already placed stay where they are until the
// next reArrange.
void VEScrollView::setViewSize(Size size) {
    viewSize = size;
    setContentSize(size);
    setClippingRect({-size.width / 2, -size.height / 2, size.width, size.height});
    container->setPositionY(0);
}

// Each call lays out the whole stack again, so contentSize is right as soon as it returns.
void VEScrollView::addCell(Node* node) {
    container->addChild(node);
    reArrange();
}

void VEScrollView::removeCell(Node* node) {
    container->removeChild(node, true);
    reArrange();
}

void VEScrollView::removeAllCells() { container->removeAllChildren(true); }

const std::vector<Node*>& VEScrollView::getAllCells() const { return container->getChildren(); }

Vec2 VEScrollView::getContentOffset() const { return container->getPosition(); }

// The offset is not clamped. One outside the limits is eased back by update once no finger is
// down.
void VEScrollView::setContentOffset(Vec2 offset) {
    container->setPosition(offset);
    reArrange();
}

// The flag also gates update, so switching touch off freezes momentum, edge easing and the bar
// where they are.
void VEScrollView::setTouchEnabled(bool on) {
    active = on;
    Layer::setTouchEnabled(on);
    reArrange();
}

// Walks from the left or top edge of the view, giving each cell its scaled length. In a portrait
// window 2048 high, two cells of height 100 count as 200 each; in a view 400 high their centres
// land at y = 100 and y = -100, and the content height becomes 400. The position across the scroll
// axis is left to the caller.
void VEScrollView::reArrange() {
    if (!scrollTypeKnown()) return;
    const bool horizontal = scrollType == kHorizontal;
    float x = -viewSize.width / 2;
    float y = viewSize.height / 2;
    const Size window = My_ScreenSize;
    for (Node* cell : container->getChildren()) {
        Size s = cell->getContentSize();
        log::printf("node width %f node height %f", s.width, s.height);
        if (window.width > window.height)
            s = {s.width * window.width / kDesignLong, s.height * window.height / kDesignShort};
        else
            s = {s.width * window.width / kDesignShort, s.height * window.height / kDesignLong};
        log::printf("node width %f node height %f", s.width, s.height);
        // The positions below are cell centres, which holds only with a centred anchor.
        cell->setAnchorPoint({0.5f, 0.5f});
        if (horizontal) {
            cell->setPositionX(x + s.width / 2);
            x += s.width;
        } else {
            cell->setPositionY(y - s.height / 2);
            y -= s.height;
        }
    }
    // The cursor began at the view's edge, so its distance from there is the summed length of the
    // cells; with no cells it is 0.
    if (horizontal)
        contentSize = {std::trunc(std::abs(x + viewSize.width / 2)), viewSize.height};
    else
        contentSize = {viewSize.width, std::trunc(std::abs(y - viewSize.height / 2))};
}

// Content shorter than the view gives 0 rather than a negative range, so both ends coincide and
// the container returns to 0.
Size VEScrollView::limits() const {
    return {std::max(0.0f, contentSize.width - viewSize.width),
            std::max(0.0f, contentSize.height - viewSize.height)};
}

// Centred on the position and given in the parent's space, which is why touchesBegan converts the
// touch to that space first.
Rect VEScrollView::boundingBox() const {
    const Vec2 at = getPosition();
    return {at.x - viewSize.width / 2, at.y - viewSize.height / 2, viewSize.width,
            viewSize.height};
}

void VEScrollView::touchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Touch& touch = *touches.front();
    const Vec2 at = getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch.getLocation();
    if (!boundingBox().containsPoint(at)) return;
    // A finger put down on a moving list stops it at once, and the rubber band starts afresh for
    // this drag.
    speed = 0;
    overshoot = 0;
    touching = true;
    makeScrollBar();
}

void VEScrollView::touchesMoved(const std::vector<Touch*>& touches) {
    if (!touching || touches.empty()) return;
    const Touch& touch = *touches.front();
    scrollTouch(touch.getLocation() - touch.getPreviousLocation());
}

// Past an edge the container follows the finger less the further it goes. In a view 400 high, 100
// points past the end give a factor of 1 - 200 / 400 = 0.5, and at 200 points it reaches 0. The
// speed keeps the full, signed finger step, not the damped one.
void VEScrollView::scrollTouch(Vec2 step) {
    if (!scrollTypeKnown()) return;
    if (scrollType == kVertical) {
        const float y = container->getPositionY();
        const float end = contentSize.height - viewSize.height;
        if (y < 0) overshoot = std::trunc(std::abs(y));
        else if (y > end) overshoot = y - end;
        const float factor = overshoot > 0 ? 1 - 2 * overshoot / viewSize.height : 1;
        speed = step.y;
        container->setPositionY(y + factor * step.y);
    } else {
        const float x = container->getPositionX();
        const float end = contentSize.width - viewSize.width;
        if (x > 0) overshoot = x;
        else if (x < -end) overshoot = std::trunc(std::abs(x + end));
        const float factor = overshoot > 0 ? 1 - 2 * overshoot / viewSize.width : 1;
        speed = step.x;
        container->setPositionX(x + factor * step.x);
    }
}

void VEScrollView::touchesEnded(const std::vector<Touch*>& touches) {
    if (!touching || touches.empty()) return;
    fadeScrollBar();
    // From here on speed is a magnitude and direction holds the sign, because update brakes by
    // subtracting towards 0. A zero speed leaves direction alone.
    if (speed != 0) {
        direction = speed > 0 ? 1 : -1;
        speed = std::abs(speed);
    }
    touching = false;
    const Touch& touch = *touches.front();
    // The start point comes in view coordinates and must be converted before it can be compared
    // with getLocation.
    const Vec2 start = Director::instance().convertToGL(touch.getStartLocationInView());
    const Vec2 end = touch.getLocation();
    if (start.distance(end) < kTapDistance) touchCheck(end);
}

Node* VEScrollView::touchCheck(Vec2 point) {
    // Cell bounding boxes are in the container's space, so this conversion also accounts for the
    // scroll offset.
    const Vec2 local = container->convertToNodeSpace(point);
    const std::vector<Node*>& cells = container->getChildren();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Node* cell = cells[i];
        if (!cell->boundingBox().containsPoint(local)) continue;
        // The cell's tag, not its address: two runs of the same session log the same line.
        log::printf("click node %d %d\n", int(i), cell->getTag());
        // The method returns right after the callback, so the loop never continues over a list the
        // callback may have changed.
        if (tapCallback) tapCallback(cell);
        return cell;
    }
    return nullptr;
}

bool VEScrollView::easing(float target) {
    if (!scrollTypeKnown()) return false;
    const bool vertical = scrollType == kVertical;
    const float current = vertical ? container->getPositionY() : container->getPositionX();
    // From 10 points away the steps leave 8, then 6.4, then 5.12. A share alone would never quite
    // arrive, so the last bit snaps to the exact target, which also ends the edge checks in
    // update.
    const bool arrived = std::abs(target - current) < kSnapDistance;
    const float next = arrived ? target : current + (target - current) * kEasingShare;
    if (vertical) container->setPositionY(next);
    else container->setPositionX(next);
    return arrived;
}

void VEScrollView::update(float) {
    if (!active) return;
    // An unset scrollType ends the updates for good, as only init schedules them here; choose the
    // axis before the first frame.
    if (!scrollTypeKnown()) {
        unscheduleUpdate();
        return;
    }
    const Size limit = limits();
    if (!touching) {
        if (scrollType == kVertical) {
            // Easing clears the speed, so momentum does not fight the way back to the edge.
            if (container->getPositionY() < 0) {
                easing(0);
                speed = 0;
            }
            if (container->getPositionY() > limit.height) {
                easing(limit.height);
                speed = 0;
            }
            // The loss comes off before the move: a release at speed 12 moves 11, 10, 9 and so on,
            // 66 points in all. A flick may run over the edge in one frame; the checks above catch
            // it in the next.
            if (speed != 0) {
                speed = std::max(0.0f, speed - kSpeedLossPerFrame);
                container->setPositionY(container->getPositionY() + float(direction) * speed);
            }
        } else {
            if (container->getPositionX() > 0) {
                easing(0);
                speed = 0;
            }
            // Horizontal scrolling runs the other way: the far end is at a negative x.
            if (container->getPositionX() < -limit.width) {
                easing(-limit.width);
                speed = 0;
            }
            if (speed != 0) {
                speed = std::max(0.0f, speed - kSpeedLossPerFrame);
                container->setPositionX(container->getPositionX() + float(direction) * speed);
            }
        }
    }
    placeScrollBar();
}

void VEScrollView::placeScrollBar() {
    if (!scrollBar || scrollBar->getOpacity() == 0) return;
    const Size limit = limits();
    const Vec2 at = container->getPosition();
    if (scrollType == kVertical) {
        // The bar's place uses the clamped offset, while the squash below uses the real one.
        // limits never goes below 0, as clamp needs.
        const float y = std::clamp(at.y, 0.0f, limit.height);
        // The anchor changes at the halfway point so that the squash shrinks the bar against the
        // nearer edge.
        if (y > limit.height / 2 && barAtLeadingEnd) {
            barAtLeadingEnd = false;
            scrollBar->setAnchorPoint({0.5f, 0.0f});
        } else if (y < limit.height / 2 && !barAtLeadingEnd) {
            barAtLeadingEnd = true;
            scrollBar->setAnchorPoint({0.5f, 1.0f});
        }
        // This is the bar's top edge, or its bottom edge once the length is taken off. With a view
        // of 400, content of 1600 and a bar of 100, the offset 1200 gives 200 - 300 - 100 = -200,
        // the bottom of the view.
        float barY = viewSize.height / 2 - y * barRatio;
        if (!barAtLeadingEnd) barY -= barSize.height;
        scrollBar->setPositionY(barY);

        const float end = contentSize.height - viewSize.height;
        float squash = 1;
        // Dragging 40 points past the edge of a view 400 high scales the bar to 0.9.
        if (at.y < 0) squash = 1 - std::abs(at.y) / viewSize.height;
        else if (at.y > end) squash = 1 - (at.y - end) / viewSize.height;
        scrollBar->setScaleY(squash);
    } else {
        const float x = std::clamp(at.x, -limit.width, 0.0f);
        if (x < -limit.width / 2 && barAtLeadingEnd) {
            barAtLeadingEnd = false;
            scrollBar->setAnchorPoint({1.0f, 0.5f});
        } else if (x > -limit.width / 2 && !barAtLeadingEnd) {
            barAtLeadingEnd = true;
            scrollBar->setAnchorPoint({0.0f, 0.5f});
        }
        float barX = -viewSize.width / 2 - x * barRatio;
        if (!barAtLeadingEnd) barX += barSize.width;
        scrollBar->setPositionX(barX);

        const float end = contentSize.width - viewSize.width;
        float squash = 1;
        if (at.x > 0) squash = 1 - std::abs(at.x) / viewSize.width;
        else if (at.x < -end) squash = 1 - (-end - at.x) / viewSize.width;
        scrollBar->setScaleX(squash);
    }
}

void VEScrollView::makeScrollBar() {
    if (!scrollTypeKnown()) return;
    const bool vertical = scrollType == kVertical;
    const float view = vertical ? viewSize.height : viewSize.width;
    const float content = vertical ? contentSize.height : contentSize.width;
    const float ratio = view / content;
    const float length = view * ratio;
    const float barLength = length < kMinBarLength ? kMinBarLength : std::trunc(length);
    // A bar lengthened to the minimum has less room to travel, so the ratio shrinks. View 400 and
    // content 8000 give a length of 20, raised to 30, and 0.05 - 10 / 8000 = 0.04875; over the
    // range of 7600 that is about the 370 points left.
    barRatio = ratio - (barLength - std::trunc(length)) / content;

    // Content that fits the view needs no bar.
    if (ratio >= 1) {
        if (scrollBar) scrollBar->setVisible(false);
        return;
    }

    // The bar is made once, with the image and anchor of the current axis, so scrollType must not
    // change afterwards. Its place along that axis is only a start value that placeScrollBar
    // replaces.
    if (!scrollBar) {
        scrollBar = Scale9Sprite::create(vertical ? kVerticalBarImage : kHorizontalBarImage,
                                         kBarCentre);
        addChild(scrollBar, kBarZ);
        if (vertical) {
            scrollBar->setAnchorPoint({0.5f, 1.0f});
            scrollBar->setPosition(viewSize.width / 2 - kBarInset, viewSize.height);
        } else {
            scrollBar->setAnchorPoint({0.0f, 0.5f});
            scrollBar->setPosition(-viewSize.width / 2, -viewSize.height / 2 + kBarInset);
        }
    }

    Size size = scrollBar->getPreferredSize();
    if (vertical) size.height = barLength;
    else size.width = barLength;
    scrollBar->setPreferredSize(size);
    barSize = size;
    scrollBar->setVisible(true);
    if (scrollBar->isRunning()) {
        // A fade still running from the last release would hide the bar during this drag, and
        // placeScrollBar skips a bar of opacity 0.
        scrollBar->stopAllActions();
        scrollBar->setOpacity(255);
    }
}

void VEScrollView::fadeScrollBar() {
    if (scrollBar) scrollBar->runAction(FadeOut::create(kBarFadeTime));
}
