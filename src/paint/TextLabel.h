// TextLabel: a text a control shows, and nothing else yet. Stands in for the interface
// text widget until the interface has one; code reads and writes `text` only.
#pragma once
#include "engine/core/Component.h"

#include <string>

class TextLabel : public eng::Cloneable<TextLabel> {
  public:
    std::string text;
};
