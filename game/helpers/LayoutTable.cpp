/*
 * Turns one table row into a sprite under its parent: the position is scaled per axis in both
 * modes, and only the size follows the chosen LayoutScale.
 */
#include "game/helpers/LayoutTable.h"

#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"

qm::Sprite* placeRow(qm::Node* parent, const char* file, qm::Vec2 at, qm::Vec2 anchor, int z,
                     LayoutScale scale) {
    qm::Sprite* sprite = qm::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at.x * unitX(), at.y * unitY());
    if (scale == LayoutScale::Stretched) sprite->setScale(unitX(), unitY());
    else sprite->setScale(designScale());
    parent->addChild(sprite, z);
    return sprite;
}
