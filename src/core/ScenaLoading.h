// ScenaLoading: the whole of the first scene. When it starts it loads the game scene
// (number 1); every frame after that it does nothing.
#pragma once
#include "engine/core/Component.h"

class ScenaLoading : public eng::Component {
  public:
    void Start() override;
};
