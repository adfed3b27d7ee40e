#pragma once
// The police of the day: every policeman of the scene, in the scene's order. A summons alerts
// the policeman nearest to the player; further summonses are ignored for 2 seconds.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class PoliceMan;

class PoliceContainer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tpsControler;
  std::vector<engine::Ref<PoliceMan>> policeMen;
  bool isCalled = false;
  int selectedPolice_Index = 0;

  void describe(engine::Describer& d) override;
  void start() override;

  void AssignPoliceMan_AIndex();
  void FindNearestPoliceMan();
  void Remove_PoliceMan_FromList(int y);
  engine::Routine FalseCalled();

  // The list position of this policeman now, or -1 when he is not on the list.
  int positionOf(const PoliceMan& man) const;
};

}  // namespace game
