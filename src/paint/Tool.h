// Tool: makes one make-up tool model draw over the face. At start and every frame it
// puts every material of the model's renderer in render queue renderQue with depth
// writes off, so the tool is drawn after the head and never hides behind it.
// (The kind of tool shown is ToolsManager::Tool; this is the component on the model.)
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Renderers.h"

#include <cstdint>

class Tool : public eng::Cloneable<Tool> {
  public:
    int32_t renderQue = 19000; // scene

    void Start() override;
    void Update() override;

    // The renderer of a tool model: its own, else the first one beneath it (hidden
    // parts included). Null when the model has none.
    static eng::Renderer* ModelRenderer(const eng::SceneObject& model);

  private:
    void ApplyDrawOrder();
};
