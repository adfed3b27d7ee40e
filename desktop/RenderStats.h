#pragma once
#include <cstddef>

namespace desktop {

// What one frame cost the GL side.
struct RenderStats {
  std::size_t drawCalls = 0;
  std::size_t triangles = 0;
  std::size_t cameras = 0;
  std::size_t meshes = 0;  // shape renderers drawn, summed over cameras
  double cpuMs = 0.0;      // time spent building and submitting the frame

  void add(const RenderStats& o) {
    drawCalls += o.drawCalls;
    triangles += o.triangles;
    cameras += o.cameras;
    meshes += o.meshes;
  }
};

}  // namespace desktop
