#pragma once
#include "game/helpers/ToolTray.h"
#include "game/levels/spa/Spa_View.h"

// The spa's tools. Each works on the level it belongs to.
class SpaTool : public Tool {
protected:
    SpaTool(Spa_View& level, qm::Sprite* picture) : spa(level) { held = picture; }
    Spa_View& spa;
};

// Paints mask 0, 1 or 2 on through the painting texture (Spa_View_Painting.cpp).
class BrushTool : public SpaTool {
public:
    BrushTool(Spa_View& level, int mask)
        : SpaTool(level, level.heldBrushes[std::size_t(mask)]), mask_(mask) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;

private:
    int mask_;
};

// Washes a painted mask off (masks 0 to 2), or the cucumbers and the eyes (the cucumber page).
class ShowerTool : public SpaTool {
public:
    static constexpr int kCucumberPage = -1;
    ShowerTool(Spa_View& level, int mask) : SpaTool(level, level.shower), mask_(mask) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;
    // One wash tick: the mask fades a little.
    void setShower();

private:
    void washCucumbersOff();
    void washEyes();
    int mask_;
};

// Dries the water drops; what drying completes depends on the page.
class TowelTool : public SpaTool {
public:
    enum class Page { Mask1, Mask2, Mask3, Cucumbers, Steam };
    TowelTool(Spa_View& level, Page page, int item)
        : SpaTool(level, level.towel), page_(page), item_(item) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;

private:
    void dried();
    Page page_;
    int item_;
};

// Plucks the twelve eyebrow hairs (Spa_View_FaceTools.cpp).
class TweezersTool : public SpaTool {
public:
    explicit TweezersTool(Spa_View& level) : SpaTool(level, level.tweezers) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;

private:
    void setEyeBrowRemoverAnimation();
};

class PimpleRemoverTool : public SpaTool {
public:
    explicit PimpleRemoverTool(Spa_View& level) : SpaTool(level, level.pimpleRemover) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;
};

class UnderEyeRemoverTool : public SpaTool {
public:
    explicit UnderEyeRemoverTool(Spa_View& level) : SpaTool(level, level.underEyeRemover) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;
};

// Cucumber slice 0 or 1, laid on an eye.
class CucumberTool : public SpaTool {
public:
    CucumberTool(Spa_View& level, int cucumber)
        : SpaTool(level, level.faceCucumbers[std::size_t(cucumber)]), cucumber_(cucumber) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;
    bool returnsToTray() const override { return !spa.cucumberPlaced[std::size_t(cucumber_)]; }

private:
    int cucumber_;
};

// Held over the face for a second, steams it.
class SteamerTool : public SpaTool {
public:
    explicit SteamerTool(Spa_View& level) : SpaTool(level, level.steamer) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;
    void released() override;

private:
    void steamComplete();
};
