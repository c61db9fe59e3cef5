/*
 * Counts the used categories, lets praise through at intervals and celebrates once the count
 * reaches five.
 */
#include "engine/base/Random.h"
#include "game/helpers/ParticleSetup.h"
#include "game/app/AssetNames.h"
#include "game/app/Globals.h"
#include "game/levels/makeover/Makeup_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace makeup;

void Makeup_View::categoryTapped(int c) {
    // Only a category's first tap gets past this line, so repeated taps cannot raise the count.
    if (!milestones.earnOnce(Milestone(c - 1))) return;
    ++usedCategories_;
    scheduleOnce(&Makeup_View::Leveldone, kLeveldoneDelay);
}

void Makeup_View::landingBurst(Vec2 at, float delay) {
    particles->ResetParticle1(false, design(at), delay);
}

void Makeup_View::itemPutOn() {
    // An item put on while the gate is closed gets no praise, and none is queued.
    if (voice.passGate(kPraiseGate, kPraiseWindow))
        scheduleOnce(&Makeup_View::RandomVocal, kPraiseDelay);
}

void Makeup_View::RandomVocal(float) { voice.play(kPraise[random::next() % kPraiseCount]); }

void Makeup_View::Leveldone(float) {
    if (usedCategories_ < kCategoryCount) return;
    voice.play(kDoneVocal);
    celebrateCompletion(design(kCompletionBurstAt), kCompletionBurstDelay, kNextLevelPulse,
                        kNextLevelPause);
}
