// citydays: the game's executable.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "engine/core/World.h"

int main(int argc, char** argv) {
  CLI::App cli{"citydays: ten days on the streets of a busy city"};
  int frames = 60;
  cli.add_option("--frames", frames, "frames to step");
  CLI11_PARSE(cli, argc, argv);
  engine::World world;
  for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
  std::printf("stepped %d frames\n", frames);
  return 0;
}
