/*
 * Opens the seam close-up and turns taps there into stitches. Each accepted tap raises one seam's
 * count, whose parity chooses between an upward stitch that fills the bar and a downward one.
 * Finishing the right seam brings on the left needle hand; finishing the left shows the seam on
 * the customer and closes the close-up. addSeamBars must run before any stitch or seam reading, as
 * the bar pointers are null until then.
 */
#include "game/levels/tailoring/tools/Needle.h"

#include "engine/actions/Actions.h"
#include "engine/media/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void Needle::used() {
    // The needle taps need touch input, so it stays on.
    slotSprite()->stopAllActions();
    shop_.openCloseUp();
    slotSprite()->setVisible(false);
    shop_.sprite(Part::DropMarker)->setVisible(false);
}

void Needle::addSeamBars(qm::Sprite* seam) {
    const qm::Size size = seam->getContentSize();
    auto bar = [&](const char* file, float divisor) {
        qm::ProgressTimer* b = qm::ProgressTimer::create(qm::Sprite::create(file));
        // Midpoint (0, 0) with a change rate of (0, 1) makes the bar grow upward from its bottom
        // edge at full width.
        b->setMidpoint({0, 0});
        b->setBarChangeRate({0, 1});
        b->setPercentage(0);
        // The divisor sets the place across the seam: a width of 300 with a divisor of 3 gives x =
        // 100.
        b->setPosition(size.width / divisor, size.height / 2);
        seam->addChild(b, kSeamBarZ);
        return b;
    };
    rightSeamBar_ = bar(kRightBarFile, kRightBarDivisor);
    leftSeamBar_ = bar(kLeftBarFile, kLeftBarDivisor);
}

float Needle::rightSeam() const { return rightSeamBar_->getPercentage(); }
float Needle::leftSeam() const { return leftSeamBar_->getPercentage(); }

void Needle::blinkPointer() {
    shop_.sprite(Part::PointingHand)
        ->runAction(qm::Sequence::create(qm::Hide::create(), qm::DelayTime::create(kPointerHidden),
                                         qm::Show::create()));
}

void Needle::stitch(qm::Vec2 at) {
    qm::Sprite* pointer = shop_.sprite(Part::PointingHand);
    qm::Sprite* right = shop_.sprite(Part::NeedleHandRight);
    qm::Sprite* left = shop_.sprite(Part::NeedleHandLeft);
    qm::Audio& audio = qm::Audio::instance();

    if (right->boundingBox().containsPoint(at) && rightStitchCount_ < kStitchEnd) {
        blinkPointer();
        // `n` is the count before this tap. Starting from 2, the taps bring 2, 3, 4 and so on: up
        // with a fill, down, up with a fill.
        const int n = rightStitchCount_++;
        if (n % 2 == 0) {
            audio.playEffect(kNeedleUp);
            right->setTexture(kNeedleUpImage);
            moveBy(right, design(kRightNeedleUp));
            rightSeamBar_->setPercentage(rightSeamBar_->getPercentage() + kStitchFill);
            moveBy(pointer, {0, kPointerUp * unitY()});
        } else {
            audio.playEffect(kNeedleDown);
            right->setTexture(kNeedleDownImage);
        }
        // Parking the right hand and placing the left one is what passes the sewing on; the left
        // branch tests its own count and box, not the right seam's.
        if (rightStitchCount_ > kStitchEnd - 1) {
            moveBy(pointer, {kPointerToLeftSeam.x * unitX(), kPointerToLeftSeam.y});
            right->setPosition(kNeedleParked);
            left->setPosition(design(kLeftNeedleAt));
        }
        // A tap taken by the right seam must not count for the left as well, even where the boxes
        // overlap.
        return;
    }
    if (left->boundingBox().containsPoint(at) && leftStitchCount_ < kStitchEnd) {
        blinkPointer();
        const int n = leftStitchCount_++;
        // The same parity rule as on the right, with the branches the other way round.
        if (n % 2 == 1) {
            audio.playEffect(kNeedleDown);
            left->setTexture(kNeedleDownImage);
        } else {
            audio.playEffect(kNeedleUp);
            left->setTexture(kNeedleUpImage);
            moveBy(left, design(kLeftNeedleUp));
            leftSeamBar_->setPercentage(leftSeamBar_->getPercentage() + kStitchFill);
            moveBy(pointer, design(kPointerLeftUp));
        }
        if (leftStitchCount_ > kStitchEnd - 1) {
            // blinkPointer has just started a sequence ending in Show, which would bring the
            // pointer back after it is hidden here.
            pointer->stopAllActions();
            pointer->setVisible(false);
            left->setPosition(kNeedleParked);
            shop_.burst(kSeamBurst);
            shop_.sprite(Part::Seam)->setVisible(true);
            // The delay leaves the burst and the finished seam time to be seen before the close-up
            // goes.
            shop_.closeCloseUpAfter(kZoomCloseDelay);
        }
    }
}

}  // namespace dressup
