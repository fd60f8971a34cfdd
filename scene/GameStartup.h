// GameStartup: what the application controller will do at the wake-up stage,
// until it exists: read the catalogue (start colours included) and stop the game with a
// clear message when the catalogue cannot be read; after a good read, show the
// catalogue's default girl (brows, eyes, lashes, hair colour) on the head's materials.
#pragma once
#include "engine/core/Component.h"

class GameStartup : public eng::Component {
  public:
    // After the other components woke: the start colours go to the tools found then.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
};
