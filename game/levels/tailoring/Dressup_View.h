#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/helpers/LevelBase.h"
#include "game/levels/tailoring/Dressup_Layout.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace qm {
class Layer;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace qm

class Tailor_Character;

namespace dressup {
class Needle;
class Tool;
}  // namespace dressup

// The tailoring, level 4: seven tools taken from the panel on the right in a fixed order and
// dragged onto the marker over the customer; the tailor works with each, the customer's
// outfit changes, the needle opens a close-up where the child sews two seams, and the done
// button ends with a picture that can be shared.
//
// Each tool is a class of its own (tools/) that talks to the level through `Workshop`. The level
// keeps the phase, picks the awaited tool's slot, carries it and lets it go the same way for
// every tool, and runs the steps around a tool's work in the order of the tool table.
//
// Touch points are level points and are tested as they come against the level's children,
// and against the close-up layer's needle hands without converting (the close-up lies 14
// units higher).
class Dressup_View : public LevelBase, private dressup::Workshop {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-tailoring";
    static qm::Scene* scene() { return sceneWith<Dressup_View>(); }
    static Dressup_View* create() { return createScreen<Dressup_View>(); }
    Dressup_View();
    ~Dressup_View() override;
    bool init() override;
    const char* className() const override { return "Dressup_View"; }

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    // The level as it stands, read-only.
    struct View {
        int phase;
        bool stitchMode;
        // Set by the done tap: from then on the done button stays parked.
        bool finished;
        // The slot a finger carries, 0 for none.
        int heldSlot;
        int rightStitches;
        int leftStitches;
        float rightSeam;
        float leftSeam;
        const Tailor_Character* tailor;
        const qm::ParticleSystem* toolHighlight;
        const qm::Layer* customerLayer;
        const qm::Layer* closeUpLayer;
        // By slot number: slots[0] is slot 1.
        std::array<const qm::Sprite*, dressup::kSlots> slots;
        std::array<const qm::Sprite*, dressup::kSlots> ticks;
        std::array<const qm::Sprite*, dressup::kClouds> clouds;
    };
    View view() const;
    // Every picture with a role in the layout tables, and the slots by number.
    const qm::Sprite* part(dressup::Part p) const { return parts_[std::size_t(p)]; }
    const qm::Sprite* slot(int number) const;
    qm::Vec2 homeOf(int number) const;

    // Voice lines (Dressup_View_Voice.cpp). The praise said as a tool is put away, picked by
    // the phase.
    void Random_vocal();
    // One appreciation line within 2 s: a line asked for while the gate is shut is dropped.
    void appreciation_sound(float dt = 0);

private:
    // Layout (Dressup_View.cpp), creation steps 4 to 15.
    void setBackgroundObject();
    void createClouds();
    void createTailor();
    void createSparklesButtonsPanelAndMarker();
    void createSlots();
    void createStageTools();
    void createCustomerLayer();
    void createWorkViews();
    void createCloseUpLayer();
    void panelEntryEffect();
    void BlinkingEyeExpression();
    template <std::size_t N>
    void place(qm::Node* parent, const dressup::Row (&rows)[N],
               LayoutScale scale = LayoutScale::Stretched);

    // Picking, carrying and letting go (Dressup_View_Tools.cpp).
    dressup::Tool& tool(int number) const { return *tools_[std::size_t(number - 1)]; }
    dressup::Tool* heldTool() const;
    void pickTool(dressup::Tool& t);
    void carryTool(dressup::Tool& t, qm::Vec2 at, int finger);
    void useTool(dressup::Tool& t);
    void releaseTool(dressup::Tool& t);
    void thinkingPopupVisible(float dt = 0);
    void reorderToolsAtTouchEnd(float dt = 0);
    void touchEnable(float dt = 0);
    void hintToSlot(int number);
    void showDoneButton();
    void hideClouds();
    void showSlots(bool show);

    // The work and the phase order (Dressup_View_Work.cpp).
    void Tailor_Expression();
    void reset_tailor(float dt = 0);
    void tool_out();
    // The one-shot TouchOn that ends a tool's work.
    void touchOnAfterWork(float dt = 0);
    void askForAppreciation(dressup::Appreciation kind);
    void markSlotDone(int number);
    void highlightSlot(int number);

    // Voice lines.
    void first_vocal(float dt = 0);
    void before_vocal(float dt = 0);
    void playEffect(const char* file);

    // The close-up and the finish (Dressup_View_Finish.cpp).
    void zoom_open();
    void zoom_close(float dt = 0);
    void level_redirect(float dt = 0);
    void Done_method(float dt = 0);
    void tapFinishButtons(qm::Vec2 at);
    void tapDone();
    void tapShare();
    void tapMenu();

    // What the tools may ask (Workshop).
    qm::Sprite* sprite(dressup::Part p) const override { return parts_[std::size_t(p)]; }
    void replace(dressup::Part p, qm::Sprite* s) override { parts_[std::size_t(p)] = s; }
    qm::Node* customer() override;
    qm::Node* stage() override { return this; }
    void startTailorWork() override { Tailor_Expression(); }
    void endWorkAfter(float seconds) override;
    void openCloseUp() override { zoom_open(); }
    void closeCloseUpAfter(float seconds) override;
    void burst(qm::Vec2 at) override;
    void touchOff() override { TouchOff(); }

    int phase_ = 1;
    bool stitchMode_ = false;
    bool finished_ = false;
    int appreciationIndex_ = 0;
    bool appreciationOverPraise_ = false;
    unsigned toolSoundId_ = 0;

    Tailor_Character* tailor_ = nullptr;
    qm::ParticleSystem* toolHighlight_ = nullptr;
    qm::Layer* customerLayer_ = nullptr;
    qm::Layer* closeUpLayer_ = nullptr;

    // By slot number: tools_[0] is slot 1's.
    std::array<std::unique_ptr<dressup::Tool>, dressup::kSlots> tools_;
    dressup::Needle* needle_ = nullptr;
    std::array<qm::Sprite*, dressup::kSlots> ticks_{};
    std::array<qm::Sprite*, dressup::kClouds> clouds_{};
    std::array<qm::Sprite*, std::size_t(dressup::Part::Count)> parts_{};
};
