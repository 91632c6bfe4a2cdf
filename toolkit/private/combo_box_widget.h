#pragma once

#include <QComboBox>

namespace toolkit {

// A list whose closed drop-down has no current entry. Assistive technology takes an entry
// that is its view's current one for focused, whether or not the drop-down is open (see
// qt_policy::ForgetClosedListsCurrentEntry), so a chosen entry would claim the focus beside
// whichever control has it, for as long as the program runs. The drop-down opens on the
// chosen entry, highlighted, as Qt opens it.
class ComboBoxWidget : public QComboBox {
public:
    explicit ComboBoxWidget(QWidget* parent);

    void showPopup() override;
    void hidePopup() override;

private:
    void forgetCurrentEntry();
};

} // namespace toolkit
