/*
 * Holds a material's properties in one map per kind, keyed by property name, so a colour and a
 * float may share a name without clashing. Setters create or overwrite an entry; getters look up
 * with find, so reading an unset property returns a default and leaves the map as it was.
 */
#include "engine/gfx/Material.h"

namespace eng {

// Replaces only the texture of the slot: an offset or scale set earlier stays, and a new slot
// starts at offset 0, scale 1.
void Material::SetTexture(const std::string& prop, std::shared_ptr<Texture> tex) {
    textures_[prop].texture = std::move(tex);
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second.texture;
}
// A slot created by setting only an offset or scale, or holding nullptr, counts as having no
// texture.
bool Material::HasTexture(const std::string& prop) const {
    return GetTexture(prop) != nullptr;
}
void Material::SetTextureOffset(const std::string& prop, glm::vec2 offset) {
    textures_[prop].offset = offset;
}
void Material::SetTextureScale(const std::string& prop, glm::vec2 scale) {
    textures_[prop].scale = scale;
}
glm::vec2 Material::GetTextureOffset(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? glm::vec2(0.f) : it->second.offset;
}
// The default matches TextureSlot's, so an absent slot and a fresh one read the same.
glm::vec2 Material::GetTextureScale(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? glm::vec2(1.f) : it->second.scale;
}

void Material::SetColor(const std::string& prop, Color c) {
    colors_[prop] = c;
}
Color Material::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color{1.f, 1.f, 1.f, 1.f} : it->second;
}
// Tells a stored white from an unset colour, which GetColor returns alike.
bool Material::HasColor(const std::string& prop) const {
    return colors_.count(prop) > 0;
}
void Material::SetVector(const std::string& prop, glm::vec4 v) {
    vectors_[prop] = v;
}
glm::vec4 Material::GetVector(const std::string& prop) const {
    auto it = vectors_.find(prop);
    return it == vectors_.end() ? glm::vec4(0.f) : it->second;
}
void Material::SetFloat(const std::string& prop, float v) {
    floats_[prop] = v;
}
float Material::GetFloat(const std::string& prop, float def) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? def : it->second;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    tags_[tag] = value;
}
std::string Material::GetTag(const std::string& tag, const std::string& def) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? def : it->second;
}

} // namespace eng
