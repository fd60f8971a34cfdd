// The top weight each face-shape slider reaches (some stop below 100, the rest go the
// whole way), for the mesh tests that check the face at the end of every range.
#pragma once

struct SliderTop {
    const char* name;
    float top;
};
inline constexpr SliderTop kSliderTops[] = {
    {"ForheadSize", 100},
    {"HeadWidth", 100},
    {"CheeksRoundness", 50},
    {"Brows", 50},
    {"EyesSize", 60},
    {"AsianEyes", 100},
    {"NoseNarrow", 100},
    {"NoseHump", 100},
    {"NoseShape", 100},
    {"NoseWide", 100},
    {"NostrillsSize", 100},
    {"NistrillTilt", 100},
    {"MouthSmall", 40},
    {"MouthSize", 100},
    {"MouthFullnessUpperLip", 100},
    {"MouthFullnessLowerLip", 100},
    {"ChinShape", 100},
    {"ChinHeight", 100},
    {"ChinPortruded", 100},
    {"JawWidth", 100},
};
