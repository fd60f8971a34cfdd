/*
 * Words a byte count in the largest unit dividing it evenly: 65536 gives "64 KiB", 1536 gives
 * "1536 bytes".
 */
#include "engine/io/Limits.h"

namespace eng::Limits {

std::string SizeText(size_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace eng::Limits
