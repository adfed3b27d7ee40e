// Animation and audio model cost per frame: many objects each playing a looping clip with a few
// curves, and many sources with overlapping one-shots.
#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/installAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/installAudio.h"
#include "engine/core/World.h"

namespace {

// Times world.step() at a fixed 1/60 s for a world full of looping animations and for one full of
// looping sounds. Objects are built before the state loop, so their creation is not timed.
// bounceClip() builds a two-second clip of four curves with five keys each, and the animation
// benchmark gives that one shared clip to all its objects.
std::shared_ptr<engine::AnimationClip> bounceClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Bounce", 2.0f, engine::WrapMode::Loop);
  for (const char* property : {"localPosition.y", "localEulerAngles.y", "localScale.x", "localScale.z"}) {
    engine::AnimationCurve c;
    c.property = property;
    c.interpolation = engine::Interpolation::Smooth;
    c.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.3f}, {1.5f, 0.8f}, {2.0f, 0.0f}};
    clip->addCurve(std::move(c));
  }
  return clip;
}

void BM_AnimationFrame(benchmark::State& state) {
  engine::World world;
  engine::installAnimation(world);
  auto clip = bounceClip();
  for (int i = 0; i < state.range(0); ++i) {
    auto& a = world.createObject("Thing").addComponent<engine::Animation>();
    a.playOnStart = false;
    a.addClip(clip);
    // Playback is by name, so the clip has to be added first.
    a.play("Bounce");
  }
  for (auto _ : state) world.step(1.0f / 60.0f);
  // Items are object-frames: 60 iterations with 1000 objects report 60,000, which makes the rates
  // of the two sizes comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationFrame)->Arg(100)->Arg(1000);

void BM_AudioFrame(benchmark::State& state) {
  engine::World world;
  engine::installAudio(world);
  auto music = engine::AudioClip::silence("music", 1000.0f);
  // A quarter of a second is 15 steps of 1/60 s, so with one horn started per frame, successive
  // one-shots overlap.
  auto horn = engine::AudioClip::silence("horn", 0.25f);
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = world.createObject("Car").addComponent<engine::AudioSource>();
    s.playOnCreate = false;
    s.clip = music;
    s.loop = true;
    s.play();
    sources.push_back(&s);
  }
  std::size_t n = 0;
  for (auto _ : state) {
    // Round robin: with 100 sources, frame 100 returns to source 0. The argument must be at least
    // 1, since an empty list would make the modulus zero.
    sources[n++ % sources.size()]->playOneShot(horn);
    world.step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrame)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
