/*
 * Times the director's main loop on a synthetic scene, with no drawing cost from a real renderer.
 * Nodes, actions and timers are set up once, and the timed loop then advances the same scene by a
 * sixtieth of a second per iteration, so its state carries over from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace qm;

// One frame of a busy screen: 2,000 nodes in a few levels, each running an action, and 500
// timers, drawn into the null renderer.
void BM_Engine_Frame(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    NullRenderer renderer;
    d.setRenderer(&renderer);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int timerCalls = 0;
    Node* group = nullptr;
    for (int i = 0; i < 2000; ++i) {
        // A new parent every 50 nodes makes 40 groups, spread over three z orders.
        if (i % 50 == 0) {
            group = Node::create();
            layer->addChild(group, i % 3);
        }
        Node* n = Node::create();
        n->setContentSize({20, 20});
        n->setPosition(float(i % 1024), float(i % 768));
        group->addChild(n, i % 5);
        switch (i % 4) {
            case 0: n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90))); break;
            case 1:
                n->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))));
                break;
            // The largest 32-bit count, so at 0.3 s a round this finite repeat never runs out
            // here.
            case 2: n->runAction(Repeat::create(ScaleTo::create(0.3f, 1.1f), 4294967295u)); break;
            default:
                n->runAction(RepeatForever::create(
                    Sequence::create(FadeTo::create(0.4f, 150), FadeTo::create(0.4f, 255))));
        }
        // Intervals run from 0 to 0.6 s: i = 10 gives 10 % 7 = 3, so 0.3 s.
        if (i < 500) {
            n->scheduleCallback([&timerCalls](float) { ++timerCalls; }, "tick",
                                float(i % 7) * 0.1f, kRepeatForever, 0);
        }
    }
    d.runWithScene(scene);
    // Untimed, to keep the scene's first frames out of the figures.
    d.stepFrames(2);
    for (auto _ : state) d.mainLoop(1.0f / 60.0f);
    state.counters["actions"] = double(d.getActionManager().totalActions());
    state.counters["timers"] = double(d.getScheduler().timerCount());
    benchmark::DoNotOptimize(timerCalls);
    // `renderer` lives on this stack frame, so the director must let go of it before the return.
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_Engine_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
