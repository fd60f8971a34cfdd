// Sound effects as float samples in [-1, 1].
#pragma once

#include <vector>

namespace gen {

std::vector<float> soundEffect(int index, int rate); // index into content::kSounds

} // namespace gen
