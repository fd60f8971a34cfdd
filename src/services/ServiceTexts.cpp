/*
 * Finds a service text's English by its id; an unknown id is logged and returned as the text.
 */
#include "src/services/ServiceTexts.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

namespace glam {

std::string ServiceText(const std::string& id) {
    for (const ServiceTextEntry& e : kServiceTexts)
        if (id == e.id) return e.english;
    eng::Log::Error("No text " + eng::Escaped(id));
    return id;
}

} // namespace glam
