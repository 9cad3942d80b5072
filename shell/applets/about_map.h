#pragma once
// The about screen's map as the program's built-in numbers: pairs (x, y) of screen pixels in
// four sections, each closed by an end pair whose x marks it.
//   outlines: per polyline two points, then one point per pair; -1 closes a polyline, -2 the
//             section (in place of a point of the last polyline)
//   fills:    flood-fill seeds, closed by -3
//   set:      single pixels in the drawing colour, closed by -4 (plotted too, off the screen)
//   cleared:  single pixels in the background colour, closed by -5 (likewise)
#include <array>
#include <cstddef>

namespace applets {

constexpr std::size_t aboutMapNumbers = 1804;
extern const std::array<int, aboutMapNumbers> aboutMapValues;

} // namespace applets
