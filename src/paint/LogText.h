// Cat: joins pieces of a log text (keeps GCC 12's -Wrestrict false alarm on
// "literal" + std::string away from us).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

inline std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts)
        s.append(p);
    return s;
}
