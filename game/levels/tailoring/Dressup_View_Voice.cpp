#include "engine/base/Random.h"
#include "engine/services/Audio.h"
#include "game/levels/tailoring/Dressup_View.h"

using namespace qm;
using namespace dressup;

void Dressup_View::first_vocal(float) { playEffect(kFirstVocal); }

void Dressup_View::before_vocal(float) {
    if (phase_ == 1) playEffect(kBeforeFirstTool);
    else if (phase_ == 2) playEffect(kBeforeCutting);
}

void Dressup_View::Random_vocal() {
    for (const PraisePick& pick : kPraisePicks) {
        if (pick.phase != phase_) continue;
        // A single choice needs no random number.
        const int n =
            pick.choices > 1 ? pick.first + int(random::next() % pick.choices) : pick.first;
        playEffect(kPraiseLines[n]);
        return;
    }
}

// Appreciation lines are plain effects: they go over the praise that comes with them.
void Dressup_View::appreciation_sound(float) {
    if (!voice.passGate(kAppreciationGate, kVoiceGateTime)) return;
    if (appreciationIndex_ >= 1 && appreciationIndex_ <= kSeamAppreciation)
        playEffect(kAppreciationLines[appreciationIndex_]);
}
