// One main-loop pass over a scene of 5,000 nodes with 1,000 running actions.
#include <benchmark/benchmark.h>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"

namespace {

void BM_MainLoopPass(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    eng::Scene* scene = eng::Scene::create();
    d->runWithScene(scene);
    // A screen-like tree: 50 panels of 100 widgets each, some with children of their own.
    int made = 0, running = 0;
    while (made < nodes) {
        eng::Node* panel = eng::Node::create();
        scene->addChild(panel, made % 7);
        ++made;
        for (int i = 0; i < 99 && made < nodes; ++i, ++made) {
            eng::Node* n = eng::Node::create();
            n->setPosition(float(i), float(made % 1280));
            panel->addChild(n, i % 3, i);
            if (running < actions) {
                // Endless, so the count stays the same for every pass.
                auto* move = eng::MoveBy::create(1.0f, eng::Vec2(10, 0));
                n->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(move, eng::FadeTo::create(0.5f, 100), move->clone(), nullptr)));
                ++running;
            }
        }
    }
    d->mainLoop(1.0f / 60);  // drains the creation references
    for (auto _ : state) {
        d->mainLoop(1.0f / 60);
    }
    state.counters["nodes"] = nodes;
    state.counters["actions"] = static_cast<double>(d->getActionManager()->runningActionCount());
    d->reset();
}
BENCHMARK(BM_MainLoopPass)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
