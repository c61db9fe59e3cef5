#pragma once
#include <array>
#include <vector>

#include "game/helpers/LevelBase.h"
#include "game/levels/tailoring/Dressup_Layout.h"

namespace qm {
class Layer;
class ParticleSystem;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace qm

class Tailor_Character;

// The tailoring, level 4: seven tools taken from the panel on the right in a fixed order and
// dragged onto the marker over the customer; the tailor works with each, the customer's
// outfit changes, the needle opens a close-up where the child sews two seams, and the done
// button ends with a picture that can be shared.
//
// Touch points are level points and are tested as they come against the level's children,
// and against the close-up layer's needle hands without converting (the close-up lies 14
// units higher).
class Dressup_View : public LevelBase {
public:
    static qm::Scene* scene() { return sceneWith<Dressup_View>(); }
    static Dressup_View* create() { return createScreen<Dressup_View>(); }
    bool init() override;
    const char* className() const override { return "Dressup_View"; }

    // Layout (Dressup_View.cpp).
    void setBackgroundObject();
    void panelEntryEffect();
    void BlinkingEyeExpression();

    // Picking and dragging (Dressup_View_Tools.cpp).
    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;
    void thinkingPopupVisible(float dt = 0);
    void reorderToolsAtTouchEnd(float dt = 0);
    void touchEnable(float dt = 0);

    // Work animations and the phase order (Dressup_View_Work.cpp).
    void Tailor_Expression();
    void Front_animation1(float dt = 0);
    void Front_animation2(float dt = 0);
    void Measure_Animation(float dt = 0);
    void Dress_change(float dt = 0);
    void reset_tailor(float dt = 0);
    void tool_out();
    // The one-shot TouchOn that ends a tool's work.
    void touchOnAfterWork(float dt = 0);

    // Voice lines (Dressup_View_Voice.cpp).
    void first_vocal(float dt = 0);
    void before_vocal(float dt = 0);
    void Random_vocal();
    void appreciation_sound(float dt = 0);
    // 2 s after an appreciation line: the next one may play.
    void sound_tag_method(float dt = 0);

    // The close-up and the finish (Dressup_View_Finish.cpp).
    void zoom_open();
    void zoom_close(float dt = 0);
    void level_redirect(float dt = 0);
    void Done_method(float dt = 0);

    // Level state.
    int phase = 1;
    bool stitchMode = false;
    // Set by the done tap: from then on the done button stays parked.
    bool finished = false;
    std::array<int, dressup::kSlots> dragFlags{};
    int rightStitchCount = dressup::kStitchStart;
    int leftStitchCount = dressup::kStitchStart;
    // 1 while an appreciation line may play.
    int voiceGate = 1;
    int appreciationIndex = 0;
    unsigned toolSoundId = 0;
    std::array<qm::Vec2, dressup::kSlots> homePositions{};

    Tailor_Character* tailor = nullptr;
    qm::ParticleSystem* toolHighlight = nullptr;
    qm::Layer* customerLayer = nullptr;
    qm::Layer* closeUpLayer = nullptr;
    qm::ProgressTimer* rightSeamBar = nullptr;
    qm::ProgressTimer* leftSeamBar = nullptr;

    // Slots and clouds by slot number: slots[0] is slot 1.
    std::array<qm::Sprite*, dressup::kSlots> slots{};
    std::array<qm::Sprite*, dressup::kSlots> ticks{};
    std::array<qm::Sprite*, dressup::kClouds> clouds{};

    // Every picture with a role in the layout tables.
    qm::Sprite* part(dressup::Part p) const { return parts[std::size_t(p)]; }
    qm::Sprite* slot(int number) const { return slots[std::size_t(number - 1)]; }
    qm::Vec2 homeOf(int number) const { return homePositions[std::size_t(number - 1)]; }

    // A design point in the current design units.
    static qm::Vec2 design(qm::Vec2 p);
    // An instant shift, no action.
    static void moveBy(qm::Node* node, qm::Vec2 delta);

private:
    // Creation steps 7 to 15.
    void createClouds();
    void createTailor();
    void createSparklesButtonsPanelAndMarker();
    void createSlots();
    void createStageTools();
    void createCustomerLayer();
    void createWorkViews();
    void createCloseUpLayer();
    void placeRows(qm::Node* parent, const dressup::Row* rows, std::size_t count);
    template <std::size_t N>
    void placeRows(qm::Node* parent, const dressup::Row (&rows)[N]) {
        placeRows(parent, rows, N);
    }

    // Picking and dragging.
    void pickTool(int number);
    void dragTool(int number, qm::Vec2 at);
    void useTool(int number);
    void releaseTool(int number);
    void stitch(qm::Vec2 at);
    void tapFinishButtons(qm::Vec2 at);
    void tapDone();
    void tapShare();
    void tapMenu();

    // Work and the phase order.
    void startWork(const dressup::WorkRow& row);
    void askForAppreciation(dressup::Appreciation kind);
    void changeCustomer(dressup::CustomerChange change);
    void markSlotDone(int number);
    void highlightSlot(int number);
    void hintToSlot(int number);
    void showDoneButton();
    void hideClouds();
    void showSlots(bool show);
    void playEffect(const char* file);

    std::array<qm::Sprite*, std::size_t(dressup::Part::Count)> parts{};
};
