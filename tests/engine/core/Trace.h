#pragma once
// A behaviour that writes every lifecycle call it gets into a shared trace, as "label.call".
// Physics-step calls are written only when asked for, since they depend on the frame times.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace coretest {

using Trace = std::vector<std::string>;

class TraceProbe : public engine::Behaviour {
 public:
  TraceProbe(Trace& trace, std::string label, bool tracePhysics = false)
      : trace_(trace), label_(std::move(label)), tracePhysics_(tracePhysics) {}

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override {
    if (tracePhysics_) note("fixedUpdate");
  }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  const std::string& label() const { return label_; }

 private:
  void note(const char* call) { trace_.push_back(label_ + "." + call); }
  Trace& trace_;
  std::string label_;
  bool tracePhysics_;
};

// A world with a log capture; the trace outlives the world so its last calls have somewhere to go.
struct WorldWithLog {
  WorldWithLog() { world.log().addSink(log); }
  Trace trace;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
};

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace coretest
