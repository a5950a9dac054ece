// A choice made from a list box's open list, told apart from stepping through its items.
#pragma once

#include <functional>

class QComboBox;

namespace paveno::ui {

// Runs `chosen` when an item is picked from the box's open list (a click, or Enter in the list),
// not when the arrow keys step through the items of the closed box: Qt reports both alike, and a
// step is the person looking, not answering, so it neither judges the box nor moves on from it.
void onChosenFromList(QComboBox* box, std::function<void()> chosen);

}  // namespace paveno::ui
