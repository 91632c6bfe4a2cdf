#pragma once

#include "window/form1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

// The real window, shown and loaded, seen through its native widgets by name: tests
// read what a user would see, not what the code believes it wrote. A step that cannot be
// taken fails the test that asked for it and no other: the helpers that may not get
// there return whether they did, for the test to check (QVERIFY(panel.dismissWarning(1))).
class Panel {
public:
    Panel();
    ~Panel();

    window::Form1& form1() { return *form1_; }
    QWidget* window() const;

    // The control of that name. When there is none the test fails, and a fresh control
    // that belongs to no window stands in for it, so that the test runs to its end in
    // place of the whole run crashing on a null pointer.
    template <typename T> T* find(const QString& name) const {
        QWidget* top = window();
        T* found = top->objectName() == name ? qobject_cast<T*>(top) : top->findChild<T*>(name);
        if (found)
            return found;
        noControl(name);
        auto standIn = std::make_unique<T>();
        found = standIn.get();
        standIns_.push_back(std::move(standIn));
        return found;
    }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QLineEdit* textBox(const QString& name) const { return find<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return find<QComboBox>(name); }
    QTimer* timer(const QString& name) const { return find<QTimer>(name); }
    QWidget* widget(const QString& name) const { return find<QWidget>(name); }

    // A left click in the middle of the button, as the mouse gives it.
    void click(const QString& name) const;
    // Types text into a combo box's field or a text box, replacing what it holds. Any
    // printable text: a control character would be a key of its own (Tab, Return).
    void type(const QString& name, const QString& text) const;
    // Picks an entry of a quantity list as a user would from its drop-down.
    void pick(const QString& comboName, int index) const;

    // Delivers one tick of a pour timer if it is running, as its interval elapsing would.
    // Returns whether the timer ticked.
    bool tick(int tap) const;

    // Ticks a tap that is on through a whole serving from the start-up height, 50 ticks.
    // Returns its expiry warning, or nullptr if the timer stopped or no warning opened.
    QMessageBox* pourWholeServing(int tap) const;
    // Turns both taps on, tap 2 reset first, and ticks them until both warnings are open,
    // tap 1's first. Returns whether both opened.
    bool expireBothTaps() const;

    // The drain bar height in twips, as the rectangle holds it.
    float barHeight(int tap) const;

    // The tap's expiry warning when it is open.
    QMessageBox* openWarning(int tap) const;
    // Answer the tap's open warning, by a click on OK or by Escape. They return false,
    // saying why, when the tap has no open warning.
    bool dismissWarning(int tap) const;
    bool escapeWarning(int tap) const;

    // Indicator caption and background as a colour word.
    QString indicatorCaption(int tap) const;
    unsigned indicatorColour(int tap) const;

    // The edit text of a combo box.
    QString editText(const QString& comboName) const;

private:
    static void noControl(const QString& name);
    QMessageBox* warningToAnswer(int tap) const;

    std::optional<window::Form1> form1_;
    mutable std::vector<std::unique_ptr<QObject>> standIns_;
};

// The name of a tap's control that ends in its tap's number: control("Text", 1) is "Text1".
QString control(const char* role, int tap);

// The names of a tap's controls that do not end in its number, tap by tap: the tests'
// one table of them. Tap 3 has no remaining caption (nullptr).
struct TapNames {
    const char* quantityFrame;
    const char* dioFrame;
    const char* solenoidCaption;
    const char* indicator;
    const char* remainingCaption;
    const char* outline;
    const char* drainBar;
    const char* contents;
};
const TapNames& namesOf(int tap);
// The names of one of them in every tap that has it: acrossTaps(&TapNames::indicator).
QStringList acrossTaps(const char* TapNames::*role);

// Colour words of the indicator backgrounds.
inline constexpr unsigned RedWord = 255;
inline constexpr unsigned GreenWord = 65280;
