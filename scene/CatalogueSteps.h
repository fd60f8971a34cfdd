// Stepping through a catalogue list from the entry chosen now, for the trial keys and the
// colour buttons: the index `step` entries on from `current`, wrapping at both ends.
#pragma once
#include <cstddef>

namespace glam {

// `absentAt` is where a `current` the list does not hold counts as standing.
template <class List, class T>
size_t Stepped(const List& list, const T& current, int step, int absentAt = 0) {
    const int n = int(list.size());
    int at = absentAt;
    for (int i = 0; i < n; ++i)
        if (list[size_t(i)] == current) at = i;
    return size_t(((at + step) % n + n) % n);
}

} // namespace glam
