// The controls as the rest of the program relies on them, on a form of their own.
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/button.h"
#include "toolkit/colour.h"
#include "toolkit/combo_box.h"
#include "toolkit/form.h"
#include "toolkit/frame.h"
#include "toolkit/label.h"
#include "toolkit/private/contrast.h"
#include "toolkit/rectangle.h"
#include "toolkit/runtime_error.h"
#include "toolkit/timer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <optional>

using namespace toolkit;

namespace {

// A label that asks for its native control as some class, as a control's own operations
// do; the program's controls always ask for the class they were made as.
class LabelAs : public Label {
public:
    using Label::Label;
    template <typename W> W* native() const { return as<W>("probe"); }
};

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form.emplace("Form", FormOptions{"Test", 3000, 3000, {"Arial", 8.25, 400}}); }
    void cleanup() { form.reset(); }

    void colourWords() {
        QCOMPARE(colours::Red.word(), 255u);
        QCOMPARE(colours::Green.word(), 65280u);
        QCOMPARE(Colour::fromRgb(0, 0, 255), colours::Blue);
        QCOMPARE(Colour::fromRgb(255, 255, 0), colours::Yellow);
        QCOMPARE(Colour::fromRgb(128, 128, 128), colours::Gray);
        QCOMPARE(colours::Yellow.red(), 255);
        QCOMPARE(colours::Yellow.blue(), 0);
    }

    // The contrast of two colours as the accessibility guidelines define it, worked out
    // with the maths library, against the toolkit's table of linear channels.
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("blue on the window") << QColor(0, 0, 255) << QColor(240, 240, 240);
        QTest::newRow("either side of the linear knee") << QColor(10, 11, 255) << QColor(11, 10, 0);
        QTest::newRow("greys") << QColor(128, 128, 128) << QColor(200, 201, 202);
        QTest::newRow("every channel apart") << QColor(37, 99, 171) << QColor(254, 3, 60);
    }

    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const auto luminance = [&](const QColor& c) {
            return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) +
                   0.0722 * linear(c.blue());
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        const double expected = (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        const double ratio = contrast::ratio(a, b);
        QVERIFY2(
            std::abs(ratio - expected) <= 1e-12 * expected,
            qPrintable(
                QStringLiteral("%1 against %2").arg(ratio, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        QCOMPARE(contrast::ratio(b, a), ratio);
    }

    void appendingEntriesChoosesNothing() {
        ComboBox list(*form, "List", {{0, 0, 1500, 315}});
        list.append("first");
        list.append("second");
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.entry(1), std::string("second"));
        QCOMPARE(list.editText(), std::string());
        QVERIFY_THROWS_EXCEPTION(RuntimeError, list.entry(2));
    }

    void appendingKeepsTypedText() {
        ComboBox list(*form, "List", {{0, 0, 1500, 315}});
        list.setEditText("typed");
        list.append("first");
        QCOMPARE(list.editText(), std::string("typed"));
    }

    void clearingTheEditTextKeepsEntries() {
        ComboBox list(*form, "List", {{0, 0, 1500, 315}});
        list.append("first");
        list.append("second");
        auto* native = static_cast<QComboBox*>(list.nativeWidget());
        native->setCurrentIndex(1);
        QCOMPARE(list.editText(), std::string("second"));
        list.setEditText("");
        QCOMPARE(list.editText(), std::string());
        QCOMPARE(list.count(), 2);
        QCOMPARE(native->currentIndex(), -1);
    }

    void typingNeverAddsEntries() {
        ComboBox list(*form, "List", {{0, 0, 1500, 315}});
        auto* native = static_cast<QComboBox*>(list.nativeWidget());
        QTest::keyClicks(native->lineEdit(), "new");
        QTest::keyClick(native->lineEdit(), Qt::Key_Return);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.editText(), std::string("new"));
    }

    void rectangleHeightIsUnroundedAndGrowsAtTheBottom() {
        Rectangle bar(*form, "Bar", {{150, 300, 375, 15}, colours::Gray});
        QWidget* native = bar.nativeWidget();
        QCOMPARE(native->geometry(), QRect(10, 20, 25, 1));
        bar.setHeight(107.5f);
        QCOMPARE(bar.height(), 107.5f);
        QCOMPARE(native->geometry(), QRect(10, 20, 25, 7)); // 300 + 107.5 twips ends at px 27
        bar.setHeight(0.0f);
        QCOMPARE(native->height(), 0);
        bar.setHeight(-30.0f);
        QCOMPARE(bar.height(), -30.0f);
        QCOMPARE(native->height(), 0);
    }

    // The panel decides on what it reads back from its buttons: its own captions first.
    void buttonCaptionReadsBackExactly_data() {
        QTest::addColumn<QString>("caption");
        const QString tapOn(panel_strings::TAP_ON);
        QTest::newRow("plain") << tapOn;
        QTest::newRow("case") << tapOn.toLower();
        QTest::newRow("spaces") << ' ' + tapOn + ' ';
        QTest::newRow("unicode") << "Zapfhahn \u00fc";
        QTest::newRow("empty") << "";
    }

    void buttonCaptionReadsBackExactly() {
        QFETCH(QString, caption);
        Button button(*form, "Button", {{0, 0, 1215, 495}, panel_strings::TAP_OFF});
        button.setCaption(caption.toStdString());
        QCOMPARE(QString::fromStdString(button.caption()), caption);
    }

    void labelIsOpaqueAndPlain() {
        Label label(*form, "Label",
                    {{0, 0, 735, 255},
                     panel_strings::SOLENOID_OFF,
                     std::nullopt,
                     TextAlign::Centre,
                     colours::Red});
        auto* native = static_cast<QLabel*>(label.nativeWidget());
        QVERIFY(native->autoFillBackground());
        QCOMPARE(label.background(), colours::Red);
        label.setBackground(colours::Green);
        QCOMPARE(label.background(), colours::Green);
        label.setCaption("<i>x</i>");
        QCOMPARE(native->text(), QStringLiteral("<i>x</i>"));
        QCOMPARE(native->textFormat(), Qt::PlainText);
    }

    void frameFontStaysWithTheFrame() {
        Frame frame(*form, "Frame", {{0, 0, 2000, 2000}, "TAP", Font{"Arial", 9.75, 700}});
        Label inside(frame, "Inside", {{100, 300, 800, 255}, "text"});
        QVERIFY(frame.nativeWidget()->font().bold());
        QVERIFY(!inside.nativeWidget()->font().bold());
        QCOMPARE(inside.nativeWidget()->font().pointSizeF(), 8.25);
    }

    void timerStartsStopsAndRestarts() {
        Timer timer(*form, "Timer", {std::chrono::milliseconds(100), true});
        QVERIFY(timer.isRunning());
        timer.stop();
        timer.stop();
        QVERIFY(!timer.isRunning());
        timer.start();
        QVERIFY(timer.isRunning());
        QCOMPARE(timer.interval(), std::chrono::milliseconds(100));
    }

    void operationsOnAVanishedControlRaise() {
        Label label(*form, "Label5", {{0, 0, 735, 255}, panel_strings::SOLENOID_OFF});
        delete label.nativeWidget();
        try {
            label.setCaption(panel_strings::SOLENOID_ON);
            QFAIL("no error raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(QString(error.what()),
                     QStringLiteral("control 'Label5' no longer exists (set caption)"));
        }
        QVERIFY_THROWS_EXCEPTION(RuntimeError, label.caption());
        QVERIFY_THROWS_EXCEPTION(RuntimeError, label.setBackground(colours::Green));
    }

    void askingForTheWrongClassRaises() {
        LabelAs label(*form, "Label5", {{0, 0, 735, 255}, panel_strings::SOLENOID_OFF});
        QCOMPARE(label.native<QLabel>(), label.nativeWidget());
        try {
            label.native<QPushButton>();
            QFAIL("no error raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(QString(error.what()),
                     QStringLiteral("control 'Label5' is not a QPushButton (probe)"));
        }
    }

private:
    std::optional<Form> form;
};

QUORVEL_TEST_MAIN(ToolkitTest)
#include "test_toolkit.moc"
