#pragma once

#include <QString>

#include <string>

class QTableWidget;
namespace ui {
class LayoutScale;
}

namespace progress_tables {

// Names are shown whole up to this many letters; a longer one is cut there with "…" (the
// whole name is its cell's tip).
inline constexpr int kWholeNameLetters = 15;
QString shownName(const std::string& name);

// Rows as high as their text at the scale, with room above and below, so that nothing is
// clipped at a large scale.
void fitRows(QTableWidget* table, const ui::LayoutScale& scale);

// The children's list: the name column as wide as its names (up to kWholeNameLetters), the
// figures as wide as theirs, and the last column but one (when last played) takes what is
// left, cut short first.
void fitChildColumns(QTableWidget* table);

} // namespace progress_tables
