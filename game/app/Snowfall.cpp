/*
 * Refits a snow emitter from the design area to the visible rectangle, leaving it untouched when
 * the two are equal.
 */
#include "game/app/Snowfall.h"

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Director.h"

void spreadSnowOverTheView(qm::ParticleSystem* snow) {
    const qm::Director& d = qm::Director::instance();
    const qm::Rect view = d.getVisibleRect();
    const qm::Size area = d.getWinSize();
    if (!snow || view == qm::Rect(0, 0, area.width, area.height)) return;
    // With a 1024 x 768 area and a 1280 x 768 view, wide is 1.25 and tall 1: 100 particles become
    // 125, emitted 1.25 times as fast.
    const float wide = view.size.width / area.width, tall = view.size.height / area.height;
    const qm::ParticleConfig& c = snow->getConfig();
    snow->setSourcePositionVariance({c.sourcePositionVariance.x * wide, c.sourcePositionVariance.y});
    snow->setLife(c.life * tall, c.lifeVariance * tall);
    snow->setTotalParticles(unsigned(float(c.maxParticles) * wide * tall + 0.5f));
    snow->setEmissionRate(snow->getEmissionRate() * wide);
    // From the top of the view rather than of the design area, in the parent's points.
    const float parentScaleY =
        snow->getParent() ? snow->getParent()->nodeToWorldTransform().d : 1.0f;
    // The overhang is divided by the parent's scale: 96 points at scale 0.5 move the snow up 192.
    if (parentScaleY > 0)
        snow->setPositionY(snow->getPositionY() + (view.maxY() - area.height) / parentScaleY);
    snow->setDrawnInMargins(true);
}
