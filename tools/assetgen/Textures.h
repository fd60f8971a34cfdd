// Generators of every picture asset (all deterministic).
#pragma once

#include "Image.h"

#include <string_view>

namespace gen {

Image faceTexture(int type);  // 0 European, 1 African, 2 Asian; 1024 x 1024
Image browAtlas();            // 512 x 4096, 8 bands (band 0 at the bottom)
Image browThumb(int index);   // 256 x 256
Image lashPicture(int index); // 512 x 128: u along the lid, v root -> tip
Image eyeTexture();           // 512 x 512 polar iris, alpha = tint mask
Image hairTexture();          // 512 x 512 strands, one tile for a whole hair model
Image brushPicture();         // 255 x 255
Image makeupMasks();          // 1024 x 1024: r lips, g eyeshadow, b blush, a eyeliner
Image stampAtlas();           // 1024 x 1024, 8 x 8
Image patternAtlas();         // 512 x 512, 4 x 4
Image patternThumb(const Image& atlas, int cx, int cy); // 128 x 128
Image background(int index);                            // 720 x 1280
Image uiSprite(int index);                              // content::kUiSprites
Image flag(std::string_view name);                      // of content::kFlags, 192 x 128
Image nullThumb();

} // namespace gen
