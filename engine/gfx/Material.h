// Material: a named shader plus named properties (textures with offset and scale,
// colours, vectors, floats), a render queue and override tags. Renderers hold their own
// instances; the renderer backend reads them every frame and never writes back.
#pragma once
#include "engine/gfx/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Texture;

struct TextureSlot {
    std::shared_ptr<Texture> texture;
    glm::vec2 offset{0, 0};
    glm::vec2 scale{1, 1};
};

class Material {
  public:
    explicit Material(std::string shaderName = "Standard") : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;     // the backend picks its program by this name
    int renderQueue = 2000; // 1000 background, 2000 geometry, 2450 alpha test, 3000 transparent

    void SetTexture(const std::string& prop, std::shared_ptr<Texture> tex);
    std::shared_ptr<Texture> GetTexture(const std::string& prop) const; // nullptr if unset
    bool HasTexture(const std::string& prop) const;
    void SetTextureOffset(const std::string& prop, glm::vec2 offset);
    void SetTextureScale(const std::string& prop, glm::vec2 scale);
    glm::vec2 GetTextureOffset(const std::string& prop) const;
    glm::vec2 GetTextureScale(const std::string& prop) const;

    void SetColor(const std::string& prop, Color c);
    Color GetColor(const std::string& prop) const; // white if unset
    bool HasColor(const std::string& prop) const;
    void SetVector(const std::string& prop, glm::vec4 v);
    glm::vec4 GetVector(const std::string& prop) const;
    void SetFloat(const std::string& prop, float v);
    float GetFloat(const std::string& prop, float def = 0.f) const;

    // Override tags, e.g. "ZWrite" = "Off"; "RenderType" = "Transparent".
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag, const std::string& def = "") const;

    // Shorthands for "_MainTex" / "_Color".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::map<std::string, TextureSlot>& textures() const { return textures_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, glm::vec4>& vectors() const { return vectors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, std::string>& tags() const { return tags_; }

  private:
    std::map<std::string, TextureSlot> textures_;
    std::map<std::string, Color> colors_;
    std::map<std::string, glm::vec4> vectors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> tags_;
};

} // namespace eng
