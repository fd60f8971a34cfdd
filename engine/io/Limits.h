// Limits: the most bytes the game reads from each kind of file. Files come from downloads,
// the player's own folders and text editors; a bound that fits the kind keeps a broken or
// hostile one from taking the machine's memory. Our own content sits far below each.
#pragma once
#include <cstddef>
#include <string>

namespace eng::Limits {

inline constexpr size_t kKiB = size_t(1) << 10;
inline constexpr size_t kMiB = size_t(1) << 20;

inline constexpr size_t kDefaultRead = 16 * kMiB; // a file without a kind of its own
inline constexpr size_t kPrefs = 1 * kMiB;        // prefs.xml: a few dozen keys
inline constexpr size_t kCatalogue = 4 * kMiB;    // XML/Shop.xml
inline constexpr size_t kTextAsset = 4 * kMiB;    // other text assets: languages, designs
inline constexpr size_t kTexture = 32 * kMiB;     // a PNG file (its decoded size is bounded apart)
inline constexpr size_t kModel = 64 * kMiB;       // a glTF binary (our head is about 13 MB)
inline constexpr size_t kReplay = 16 * kMiB;      // a replay: ten minutes of 60 Hz input is ~2 MB
inline constexpr size_t kSound = 8 * kMiB;        // a WAV sound effect (ours are a few KiB)

// "1 MiB", "64 KiB", "300 bytes": a limit or a size for a message.
std::string SizeText(size_t bytes);

} // namespace eng::Limits
