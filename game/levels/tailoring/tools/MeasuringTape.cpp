/*
 * Plays the measuring as a chain of one-shot timers: work() starts it, each step swaps the visible
 * views and schedules the next, and the last asks for the end of the work. A step left out of the
 * chain would leave the work without an end.
 */
#include "game/levels/tailoring/tools/MeasuringTape.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void MeasuringTape::used() {
    // Back in its slot before it is hidden: the tick shows it there after the work.
    slotSprite()->setPosition(drag_.home());
    putAwayForTheTailor();
}

void MeasuringTape::work(const WorkRow& row) {
    // Kept because Measure_Animation replays the row's frames long after work() has returned. It
    // is a pointer, not a copy, so the row must outlive the chain.
    row_ = &row;
    qm::Sprite* hand = shop_.sprite(Part::WorkHand);
    hand->setScaleX(kMeasureHandWidth * unitX());
    hand->runAction(frames(row.frames, row.loops));
    after(row.nextStep, "Front_animation1", [this] { Front_animation1(); });
}

void MeasuringTape::Front_animation1() {
    shop_.sprite(Part::BackView)->setVisible(false);
    shop_.sprite(Part::WorkHand)->setVisible(false);
    shop_.sprite(Part::FrontViewRight)->setVisible(true);
    shop_.sprite(Part::TapeHandRight)->setVisible(true);
    after(kMeasureTurn, "Front_animation2", [this] { Front_animation2(); });
}

void MeasuringTape::Front_animation2() {
    shop_.sprite(Part::FrontViewRight)->setVisible(false);
    shop_.sprite(Part::TapeHandRight)->setVisible(false);
    shop_.sprite(Part::FrontViewLeft)->setVisible(true);
    shop_.sprite(Part::TapeHandLeft)->setVisible(true);
    after(kMeasureTurn, "Measure_Animation", [this] { Measure_Animation(); });
}

void MeasuringTape::Measure_Animation() {
    shop_.sprite(Part::BackView)->setVisible(true);
    shop_.sprite(Part::WorkHand)->setVisible(true);
    shop_.sprite(Part::FrontViewLeft)->setVisible(false);
    shop_.sprite(Part::TapeHandLeft)->setVisible(false);
    // A new Animate is made from the stored row for the second measuring.
    shop_.sprite(Part::WorkHand)->runAction(frames(row_->frames, row_->loops));
    // The whole work lasts the row's nextStep, two kMeasureTurn and kMeasureEnd; a change to any
    // of them moves the total.
    shop_.endWorkAfter(kMeasureEnd);
}

}  // namespace dressup
