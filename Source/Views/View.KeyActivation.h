#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

// Calls an action with the current row when one of the given keys is pressed in an item view, so that
// what a double click or an icon click does in a grid can also be done from the keyboard.
void onRowKey(QAbstractItemView* view, std::initializer_list<int> keys, std::function<void(int row)> action);
