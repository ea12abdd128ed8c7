#pragma once

#include <QString>

#include <string>

class QTableView;
namespace ui {
class LayoutScale;
}

namespace progress_tables {

// Names are shown whole up to this many letters; a longer one is cut there with "…" (the
// whole name is its cell's tip).
inline constexpr int kWholeNameLetters = 15;
QString shownName(const std::string& name);
// "16-12-26 11:05" in the computer's time zone, from ISO 8601 UTC; "-" for none.
QString localTime(const std::string& isoUtc);

// Rows as high as their text at the scale, with room above and below, so that nothing is
// clipped at a large scale.
void fitRows(QTableView* table, const ui::LayoutScale& scale);

// The children's list: the name column as wide as its names (up to kWholeNameLetters), the
// figures as wide as theirs, and the last column but one (when last played) takes what is
// left, cut short first.
void fitChildColumns(QTableView* table);

} // namespace progress_tables
