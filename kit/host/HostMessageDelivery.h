#pragma once
// Hands one host message to the named scene object: every component of the first active object
// of that name whose describe() lists an operation of that name gets the call, with the message's
// string (an operation that takes no argument is called without it).
namespace engine {
class World;
}

namespace kit {

struct HostMessage;

// False, with an error line naming the object and the method, when there is no such object or no
// component of it has that operation.
bool deliverHostMessage(engine::World& world, const HostMessage& message);

}  // namespace kit
