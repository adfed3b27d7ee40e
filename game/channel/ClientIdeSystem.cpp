/*
 * Carries each command from a Control overload to the host through one of four Send routes, chosen
 * by the callback's type. A route logs the command, stores the callback in the ClientIdeMessage
 * receiver if it has one to keep, and then calls the host through ClientCell. Storing comes first
 * so that an answer arriving during the host call finds its callback. Pending requests live in the
 * receiver, not here: a new video, path or privacy-text request replaces the old one, while
 * channel requests queue.
 */
#include "game/channel/ClientIdeSystem.h"

#include "engine/core/World.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeMessage.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"

namespace game {

namespace {

// Blue marks the general route and yellow the routes that always store a callback, which tells
// them apart in a log that renders color tags.
void logBlue(engine::World& world, const std::string& name, const std::string& parameter) {
  world.log().info("<color=#005aff> ============== Cell: " + name + " , parame: " + engine::clipForLog(parameter) +
                   " ============ </color>");
}

void logYellow(engine::World& world, const std::string& name, const std::string& parameter) {
  world.log().info("<color=#fbff00> ============== Cell: " + name + " , parame: " + engine::clipForLog(parameter) +
                   " ============ </color>");
}

// The receiver is searched for on every command rather than remembered: it is the one object
// that outlives scene loads, and a sender never outlives the scene that holds it.
ClientIdeMessage* findReceiver(engine::World& world) { return world.findObjectOfType<ClientIdeMessage>(); }

// Logs the failure and returns it as the call's result, so a route can stop before the host is
// called. Otherwise the host could answer with no callback there to take the reply.
kit::HostCallResult noReceiver(engine::World& world, const std::string& name) {
  kit::HostCallResult r{"no ClientIdeMessage receiver is loaded to keep the callback of '" + name +
                        "'; the command was not sent"};
  world.log().error("ClientIdeSystem: " + r.error);
  return r;
}

}  // namespace

kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name,
                                             const PrivacyTextCallback& callback) {
  return SendPrivacyTextCommand(world, name, callback);
}

kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name,
                                             const PathListCallback& callback) {
  return SendPathCommand(world, name, "", callback);
}

kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name,
                                             const ChannelCallback& callback) {
  return SendChannelCommand(world, name, "", callback);
}

kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name,
                                             const std::string& parameter, const ChannelCallback& callback) {
  return SendChannelCommand(world, name, parameter, callback);
}

// SendCommand keeps this callback only when name is one of the two video commands; with another
// name it is dropped and does not run.
kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name,
                                             const std::string& parameter, const VideoCallback& callback) {
  return SendCommand(world, name, parameter, callback);
}

kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name,
                                             const std::string& parameter) {
  return SendCommand(world, name, parameter, nullptr);
}

kit::HostCallResult ClientIdeSystem::Control(engine::World& world, const std::string& name) {
  return SendCommand(world, name, "", nullptr);
}

kit::HostCallResult ClientIdeSystem::SendCommand(engine::World& world, const std::string& name,
                                                 const std::string& parameter, const VideoCallback& callback) {
  logBlue(world, name, parameter);
  // The test prefix is already applied here, so a test request for ADShowVideo arrives as
  // TestADShowVideo, and both names have to match. Other commands skip the receiver, so a toast,
  // for example, is sent even when none is loaded.
  if (name == ClientIde::Video || name == ClientIde::TestVideo) {
    ClientIdeMessage* receiver = findReceiver(world);
    if (!receiver) return noReceiver(world, name);
    // Also an empty callback: a newer request always wins over a pending one.
    receiver->Action = callback;
  }
  return ClientCell(world, name, parameter);
}

kit::HostCallResult ClientIdeSystem::SendChannelCommand(engine::World& world, const std::string& name,
                                                        const std::string& parameter,
                                                        const ChannelCallback& callback) {
  logYellow(world, name, parameter);
  ClientIdeMessage* receiver = findReceiver(world);
  if (!receiver) return noReceiver(world, name);
  // Pushed even when empty, because callChannel uses up one entry per answered reply. After
  // requests A and B, the first reply goes to A and the second to B.
  receiver->ActionCh.push_back(callback);
  return ClientCell(world, name, parameter);
}

kit::HostCallResult ClientIdeSystem::SendPathCommand(engine::World& world, const std::string& name,
                                                     const std::string& parameter, const PathListCallback& callback) {
  logYellow(world, name, parameter);
  ClientIdeMessage* receiver = findReceiver(world);
  if (!receiver) return noReceiver(world, name);
  // There is one slot for paths: a request made before the previous list arrived replaces its
  // callback, which then does not run.
  receiver->ActionAb = callback;
  return ClientCell(world, name, parameter);
}

kit::HostCallResult ClientIdeSystem::SendPrivacyTextCommand(engine::World& world, const std::string& name,
                                                            const PrivacyTextCallback& callback) {
  // The text passed here is a label for the log line only; the host receives an empty string.
  logYellow(world, name, "隐私政策内容");
  ClientIdeMessage* receiver = findReceiver(world);
  if (!receiver) return noReceiver(world, name);
  receiver->ActionString = callback;
  return ClientCell(world, name, "");
}

kit::HostCallResult ClientIdeSystem::ClientCell(engine::World& world, const std::string& name,
                                                const std::string& parameter) {
  // The host bridge writes the error line of a failed call (no such method, an exception in the
  // host) itself; the result still goes back to the sender.
  return kit::installHost(world).call(name, parameter);
}

}  // namespace game
