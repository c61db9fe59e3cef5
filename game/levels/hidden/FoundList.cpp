/*
 * Builds the objects of a search and their panel icons, tells which object a touch finds, and
 * keeps the count. createObjects must run before createIcons, which takes the art and the number
 * of icons from it. A find takes separate calls: objectAt only looks, markIcon changes the panel
 * and countFind counts.
 */
#include "game/app/AssetNames.h"
#include "game/levels/hidden/FoundList.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"

using namespace qm;

void FoundList::createObjects(Node* room, const FoundListArt& art, const Vec2* at, int count,
                              int z) {
    art_ = art;
    for (int i = 0; i < count; ++i) {
        Sprite* object = Sprite::create(numberedName(art.objectPattern, i + 1));
        object->setPosition(at[i].x * unitX(), at[i].y * unitY());
        object->setScale(unitX(), unitY());
        room->addChild(object, z);
        objects_.push_back(object);
    }
}

void FoundList::createIcons(Node* panel, Vec2 first, Vec2 step, int tickZ) {
    for (int k = 1; k <= size(); ++k) {
        Sprite* icon = Sprite::create(numberedName(art_.iconOffPattern, k));
        // With a first place of (100, 95) and a step of (0, 90), icon 3 stands at (100, 275).
        icon->setPosition(first + step * float(k - 1));
        panel->addChild(icon);
        Sprite* tick = Sprite::create(art_.tick);
        const Size s = icon->getContentSize();
        tick->setPosition(s.width / 2, s.height / 2);
        tick->setVisible(false);
        icon->addChild(tick, tickZ);
        icons_.push_back(icon);
        ticks_.push_back(tick);
    }
}

int FoundList::objectAt(Vec2 point) const {
    for (int k = 1; k <= size(); ++k) {
        const Sprite* o = object(k);
        if (o->boundingBox().containsPoint(point) && o->getNumberOfRunningActions() == 0 &&
            o->isVisible())
            return k;
    }
    return 0;
}

void FoundList::markIcon(int k) {
    icon(k)->setTexture(numberedName(art_.iconOnPattern, k));
    ticks_[std::size_t(k - 1)]->setVisible(true);
}

// Takes no object number, so the caller must count each object once; a repeat would reach the
// total early.
bool FoundList::countFind() {
    ++foundCount_;
    return allFound();
}
