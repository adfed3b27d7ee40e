/*
 * Keeps a record of the text messages delivered to it and of the thread each came in on, so that
 * tests can check content, order and thread. describe() registers the methods under their names,
 * which is how a message finds them, and they all but takesCount end in note().
 */
#pragma once
// A scene component that takes host messages, as the game's callback receiver does.
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Describe.h"

namespace hosttest {

class TestReceiver : public engine::Behaviour {
 public:
  // Entry i here belongs to entry i of threads, as note() appends to both. An entry reads
  // "method:argument", such as "callMsg:99".
  std::vector<std::string> received;
  std::vector<std::thread::id> threads;

  void callMsg(std::string info) { note("callMsg", info); }
  void callFail(std::string info) { note("callFail", info); }
  void callChannel(std::string info) { note("callChannel", info); }
  void callYSVal(std::string info) { note("callYSVal", info); }
  void callAbPath(std::string info) { note("callAbPath", info); }
  void callNaviteData(std::string info) { note("callNaviteData", info); }
  void hideNavite() { note("hideNavite", ""); }
  void callIconNaviteData(std::string info) { note("callIconNaviteData", info); }
  // Leaves no record; it is registered to offer a method whose parameter is not text.
  void takesCount(int) {}

  void describe(engine::Describer& d) override {
    d.op("callMsg", &TestReceiver::callMsg);
    d.op("callFail", &TestReceiver::callFail);
    d.op("callChannel", &TestReceiver::callChannel);
    d.op("callYSVal", &TestReceiver::callYSVal);
    d.op("callAbPath", &TestReceiver::callAbPath);
    d.op("callNaviteData", &TestReceiver::callNaviteData);
    d.op("hideNavite", &TestReceiver::hideNavite);
    d.op("callIconNaviteData", &TestReceiver::callIconNaviteData);
    d.op("takesCount", &TestReceiver::takesCount);
  }

 private:
  void note(const char* method, const std::string& arg) {
    received.push_back(std::string(method) + ":" + arg);
    threads.push_back(std::this_thread::get_id());
  }
};

}  // namespace hosttest
