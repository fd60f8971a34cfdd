// The start-up read of the catalogue, for the application controller (its readCatalogue):
// read the catalogue and stop the game with a clear message when it cannot be read; after
// a good read, pass the palettes' start colours on to the paint manager (its four current
// colours) and to the tools (each tool's tint), and show the catalogue's default girl
// (brows, eyes, lashes, hair colour) on the head's materials.
#pragma once

namespace eng {
class Scene;
}
class ToolsManager;

namespace glam {
// False when the read failed (the game is then stopping with the reader's message).
// tools may be null: they stay untinted (logged).
bool ReadCatalogueAndApply(eng::Scene& scene, ToolsManager* tools);
} // namespace glam
