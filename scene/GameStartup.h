// GameStartup: what the application controller will do at the wake-up stage,
// until it exists: read the catalogue and stop the game with a clear message when it
// cannot be read; after a good read, pass the palettes' start colours on to the paint
// manager (its four current colours) and to the tools (each tool's tint), and show the
// catalogue's default girl (brows, eyes, lashes, hair colour) on the head's materials.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ToolsManager;

class GameStartup : public eng::Component {
  public:
    // The tools tinted with the start colours; null leaves them untinted. Given at
    // construction because a component added while the scene runs wakes at once.
    explicit GameStartup(ToolsManager* tools);

    // After the other components woke.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;

  private:
    eng::Ref<ToolsManager> tools_;
};
