#pragma once

#include "progress/ChildMerge.h"
#include "progress/ProgressSums.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;
namespace ui {
class LayoutScale;
}

// "Samenvoegen": the parent picks the other name of the shown child and which of the two
// stays. Nothing when cancelled or when there is no other child.
std::optional<ChildMergeChoice> chooseChildMerge(QWidget* parent,
                                                 const std::vector<ChildSummary>& children,
                                                 const std::string& shownKey,
                                                 const ui::LayoutScale& scale);
