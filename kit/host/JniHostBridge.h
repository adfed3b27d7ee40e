#pragma once
// The route to an Android-style host running in a JVM. A call finds the host class, reads its
// static field holding the current activity, and calls the activity's method
// `void <command>(String)`. Messages come back through a static native method the bridge
// registers on the host class, `void <messageMethod>(String object, String method, String arg)`,
// which Java may call from any thread; they wait in the bridge's inbox() until its world's main
// thread delivers them.
#include <memory>
#include <string>
#include <vector>

#include "kit/host/HostBridge.h"
#include "kit/host/HostMessageQueue.h"

struct JavaVM_;  // jni.h's JavaVM, kept out of this header

namespace kit {

struct JniHostSettings {
  std::string hostClass = "citydays/host/GameHost";
  std::string activityField = "activity";
  std::string activityFieldSignature = "Landroid/app/Activity;";
  // The static native method Java calls to post a message; empty: none is registered.
  std::string messageMethod = "onHostMessage";
};

// The JVM of the process, handed over by whoever owns it (the app's JNI_OnLoad on a phone,
// a test that creates one). Null when there is none.
void setJavaVm(JavaVM_* vm);
JavaVM_* javaVm();

class JniHostBridge : public HostBridge {
 public:
  JniHostBridge(JavaVM_* vm, JniHostSettings settings);
  ~JniHostBridge() override;

  HostCallResult call(std::string_view method, std::string_view argument) override;
  std::string_view kind() const override { return "jni"; }

  // Problems found while setting up (a missing host class, a failed native registration).
  const std::vector<std::string>& setupErrors() const { return setupErrors_; }
  const JniHostSettings& settings() const { return settings_; }

  // Where messages from Java wait for this bridge's world. The native method has no way to tell
  // worlds apart, so it posts to the inbox of the bridge that registered it last: on a phone
  // there is one.
  const std::shared_ptr<HostMessageQueue>& inbox() const { return inbox_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<HostMessageQueue> inbox_ = std::make_shared<HostMessageQueue>();
  JniHostSettings settings_;
  std::vector<std::string> setupErrors_;
};

}  // namespace kit
