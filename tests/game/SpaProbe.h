/*
 * Opens the level's private state to tests without letting them assign to it. The probe is nested
 * in Spa_View, so it may read private members, and each accessor hands back a const reference to
 * the level's own field, with no copy and no logic between. A test drives the level by touches and
 * frames, then reads a field to see what changed.
 */
#pragma once
#include "game/levels/spa/Spa_View.h"

// What the spa's tests read of the level: its state and its pieces as they stand.
class Spa_View::Probe {
public:
    // The level is held by reference and not kept alive, so it must outlive the probe and whatever
    // was read through it.
    explicit Probe(const Spa_View& level) : level_(level) {}

    // The reference points into the level, not the probe: it stays good after a temporary probe is
    // gone and shows later changes. Copy the value first to compare before with after.
    const auto& pageIndex() const { return level_.pageIndex; }
    const auto& isMaskApplied() const { return level_.isMaskApplied; }
    const auto& isShowerDone() const { return level_.isShowerDone; }
    const auto& needsSnapshot() const { return level_.needsSnapshot; }
    const auto& cucumberOnEye() const { return level_.cucumberOnEye; }
    const auto& cucumberPlaced() const { return level_.cucumberPlaced; }
    const auto& areCucumbersOn() const { return level_.areCucumbersOn; }
    const auto& isSteaming() const { return level_.isSteaming; }
    const auto& isAllDoneScheduled() const { return level_.isAllDoneScheduled; }
    const auto& hurtLineSaid() const { return level_.hurtLineSaid; }
    const auto& tray() const { return level_.tray; }
    const auto& coverage() const { return level_.coverage; }
    const auto& pluckPoints() const { return level_.pluckPoints; }
    // Where a field is a plain pointer, const covers the pointer only; the object behind it can
    // still be changed through it.
    const auto& background() const { return level_.background; }
    const auto& characterParts() const { return level_.characterParts; }
    const auto& closedEyes() const { return level_.closedEyes; }
    const auto& panelBackground() const { return level_.panelBackground; }
    const auto& panelLayer() const { return level_.panelLayer; }
    const auto& panelItems() const { return level_.panelItems; }
    const auto& panelCucumbers() const { return level_.panelCucumbers; }
    const auto& prevButton() const { return level_.prevButton; }
    const auto& nextButton() const { return level_.nextButton; }
    const auto& dustLayer() const { return level_.dustLayer; }
    const auto& dotsLayer() const { return level_.dotsLayer; }
    const auto& spotsLayer() const { return level_.spotsLayer; }
    const auto& maskOverlays() const { return level_.maskOverlays; }
    const auto& eyePuffiness() const { return level_.eyePuffiness; }
    const auto& darkCircles() const { return level_.darkCircles; }
    const auto& eyebrowHairs() const { return level_.eyebrowHairs; }
    const auto& pimples() const { return level_.pimples; }
    const auto& pimpleIndicators() const { return level_.pimpleIndicators; }
    const auto& eyebrowIndicators() const { return level_.eyebrowIndicators; }
    const auto& darkCircleIndicators() const { return level_.darkCircleIndicators; }
    const auto& waterDrops() const { return level_.waterDrops; }
    const auto& paintingTexture() const { return level_.paintingTexture; }
    const auto& eraser() const { return level_.eraser; }
    const auto& shower() const { return level_.shower; }
    const auto& showerHitBox() const { return level_.showerHitBox; }
    const auto& showerSpray() const { return level_.showerSpray; }
    const auto& towel() const { return level_.towel; }
    const auto& tweezers() const { return level_.tweezers; }
    const auto& faceCucumbers() const { return level_.faceCucumbers; }
    const auto& steam() const { return level_.steam; }

private:
    const Spa_View& level_;
};
