// UiDrawList: one frame of the interface as triangles, filled by the interface toolkit
// and drawn by the renderer after every camera, with no graphics API in sight.
//
//   vertices: position in view pixels (origin bottom-left, y up, as Viewport and input),
//             uv (0,0 = the texture's bottom-left texel, as on meshes), RGBA8 colour that
//             multiplies the texture (straight alpha, blended over the scene)
//   indices:  32-bit, three per triangle, into vertices
//   commands: in order; each draws elementCount indices from indexOffset with its
//             texture (null: plain white, so the vertex colour alone shows) and only
//             inside its clip rectangle (view pixels, as the vertices; an empty clip draws
//             nothing)
// The renderer draws consecutive commands that share texture and clip, and whose index
// ranges follow each other, as one (MergedCommands). The textures are held for the frame.
#pragma once
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace eng {

struct UiRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

struct UiVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    Color32 color{255, 255, 255, 255};
};

struct UiDrawCmd {
    UiRect clip;
    std::shared_ptr<Texture> texture;
    uint32_t indexOffset = 0;
    uint32_t elementCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCmd> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // An axis-aligned rectangle from (x0, y0) to (x1, y1) with uv from uv0 to uv1, as its own
    // command; the merge joins it to the previous one when texture and clip match.
    void AddRect(glm::vec2 p0, glm::vec2 p1, Color32 color, UiRect clip,
                 std::shared_ptr<Texture> texture = nullptr, glm::vec2 uv0 = {0, 0},
                 glm::vec2 uv1 = {1, 1}) {
        const auto base = uint32_t(vertices.size());
        vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, color});
        vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
        vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, color});
        vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
        const auto first = uint32_t(indices.size());
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
        commands.push_back({clip, std::move(texture), first, 6});
    }
};

// The commands as drawn: empty ones dropped, runs of the same texture and clip over
// consecutive index ranges joined, ranges past the index list cut to it (whole triangles).
inline std::vector<UiDrawCmd> MergedCommands(const UiDrawList& list) {
    std::vector<UiDrawCmd> out;
    const auto total = uint32_t(list.indices.size());
    for (const UiDrawCmd& c : list.commands) {
        if (c.indexOffset >= total || c.clip.empty()) continue;
        UiDrawCmd cmd = c;
        cmd.elementCount = std::min(cmd.elementCount, total - cmd.indexOffset);
        cmd.elementCount -= cmd.elementCount % 3;
        if (cmd.elementCount == 0) continue;
        if (!out.empty()) {
            UiDrawCmd& last = out.back();
            if (last.texture == cmd.texture && last.clip == cmd.clip &&
                last.indexOffset + last.elementCount == cmd.indexOffset) {
                last.elementCount += cmd.elementCount;
                continue;
            }
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

} // namespace eng
