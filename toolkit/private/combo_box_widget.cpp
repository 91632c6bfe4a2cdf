#include "toolkit/private/combo_box_widget.h"

#include "toolkit/private/qt_policy.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace toolkit {

ComboBoxWidget::ComboBoxWidget(QWidget* parent)
    : QComboBox(parent) {
    // Qt moves the drop-down's current entry with the list's, open or closed.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!view()->isVisible())
            forgetCurrentEntry();
    });
}

// Qt's own showPopup() places and scrolls the drop-down by its current entry: the chosen
// one is made current and selected first, as showPopup() itself did in 6.4.2.
void ComboBoxWidget::showPopup() {
    if constexpr (qt_policy::ForgetClosedListsCurrentEntry) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (view()->selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        view()->selectionModel()->setCurrentIndex(
            model()->index(currentIndex(), modelColumn(), rootModelIndex()), flags);
    }
    QComboBox::showPopup();
}

// Qt closes the drop-down first and then takes the entry chosen from its current one
// (QComboBoxPrivateContainer::eventFilter()), so the current entry goes only once the event
// that closed it has been handled.
void ComboBoxWidget::hidePopup() {
    QComboBox::hidePopup();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!view()->isVisible())
                forgetCurrentEntry();
        },
        Qt::QueuedConnection);
}

// The chosen entry stays selected: only the view's current entry goes.
void ComboBoxWidget::forgetCurrentEntry() {
    if constexpr (qt_policy::ForgetClosedListsCurrentEntry) {
        if (QItemSelectionModel* selection = view()->selectionModel())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

} // namespace toolkit
