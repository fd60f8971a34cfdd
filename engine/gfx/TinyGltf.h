// The one way engine code includes tinygltf, so every file sees the same configuration:
// no image decoding or encoding (the game loads its pictures as PNG textures itself).
// Gltf.cpp holds the implementation.
#pragma once
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
