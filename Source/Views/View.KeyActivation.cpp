/*
 * onRowKey gives a view a keyboard path to a row action. It installs a filter object whose parent
 * is the view, so the filter is deleted with the view. On each key press the filter checks the key
 * against the list and that the view has a current row; if both hold it calls the action with that
 * row and consumes the key.
 */
#include "Source/Views/View.KeyActivation.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <vector>

namespace {

class TRowKeyFilter : public QObject {
public:
    TRowKeyFilter(QAbstractItemView* view, std::vector<int> keys, std::function<void(int)> action)
        : QObject(view), fView(view), fKeys(std::move(keys)), fAction(std::move(action)) {}

protected:
    // Only key presses are examined; other events pass on. A current row of -1 (no current index)
    // or an unlisted key lets the view handle the key as usual, while a match returns true so the
    // view does not also act on it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = fView->currentIndex().row();
        if (row < 0 || std::find(fKeys.begin(), fKeys.end(), key) == fKeys.end()) return false;
        fAction(row);
        return true;
    }

private:
    QAbstractItemView* fView; // the parent; outlives this filter
    std::vector<int> fKeys;
    std::function<void(int)> fAction;
};

} // namespace

void onRowKey(QAbstractItemView* view, std::initializer_list<int> keys, std::function<void(int row)> action) {
    // Each call adds another filter; Qt runs the most recently installed one first, so where two
    // calls list the same key only the newer action runs.
    view->installEventFilter(new TRowKeyFilter(view, std::vector<int>(keys), std::move(action)));
}
