// The glTF loader (binary .glb or text .gltf) on any bytes, as a damaged or hostile model
// gives. The loader takes a path, so each input goes through a private scratch file.
#include "engine/core/Scene.h"
#include "engine/gfx/Gltf.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = glam::fuzz::WriteScratch("Model.glb", data, size);
    {
        eng::Scene scene;
        (void)eng::LoadGltfScene(scene, path);
    }
    (void)eng::LoadGltfMesh(path, ""); // meshes no node uses are built here
    return 0;
}
