// Big text in the fields: how long the window takes to get back to its event loop after
// each of four steps with 10 KiB, 100 KiB and 1 MiB of mixed text, in the panel or in the
// naive panel beside it:
//   paste   Ctrl+V into Combo1's empty field, the text on the clipboard
//   enable  a click on txtEnable1, which copies the field into Label1
//   key     a key typed into the field afterwards
//   tick    one pour tick of tap 2 while the text is shown
// Each time runs from just before the step's first event to the end of everything it
// queued, the repaint flushed to the X server included. A fresh window for every size.
// The fonts are the process's own: bench/run gives it a font configuration with or
// without the colour emoji font, and the report says which it had.
//
// usage: big_text [--naive] [--rounds N] [--sizes KiB,KiB,...]   (under a real X server)
#include "big_text.h"
#include "naive_window.h"
#include "panel.h"
#include "stats.h"

#include "toolkit/application.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Everything the step queued, handled: posted events (the repaint among them) come
// before a zero timer.
void settle() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Step> double timed(Step step) {
    settle();
    const Clock::time_point start = Clock::now();
    step();
    settle();
    return Ms(Clock::now() - start).count();
}

// The window under test, the panel or the naive one, and its steps.
class Subject {
public:
    virtual ~Subject() = default;
    virtual QWidget* window() const = 0;
    virtual void tickTap2() = 0;
    // The whole text of the field and of the display, as assistive technology reads them.
    QString fieldText() const { return valueOf(field()); }
    QString displayText() const { return find<QLabel>("Label1")->text(); }

    QLineEdit* field() const { return find<QComboBox>("Combo1")->lineEdit(); }
    template <typename T> T* find(const char* name) const {
        return window()->findChild<T*>(QLatin1String(name));
    }

private:
    static QString valueOf(QWidget* widget) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        return read ? read->text(QAccessible::Value) : QString();
    }
};

class PanelSubject : public Subject {
public:
    PanelSubject() {
        panel_.click("txtEnable2");
        panel_.click("TapOnOff2");
    }
    QWidget* window() const override { return panel_.window(); }
    void tickTap2() override { panel_.tick(2); }

private:
    Panel panel_;
};

// The naive panel with the obvious handlers: Enable copies the list's text into the
// display, a tick writes the next count into the remaining box.
class NaiveSubject : public Subject {
public:
    NaiveSubject() {
        buildNaiveWindow(window_);
        QObject::connect(find<QPushButton>("txtEnable1"), &QPushButton::clicked, [this] {
            find<QLabel>("Label1")->setText(find<QComboBox>("Combo1")->currentText());
        });
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            qWarning("the naive window was not exposed");
    }
    QWidget* window() const override { return const_cast<QWidget*>(&window_); }
    void tickTap2() override {
        remaining_ -= 100;
        find<QLineEdit>("Text2")->setText(QString::number(remaining_));
    }

private:
    QWidget window_;
    int remaining_ = 5000;
};

struct Round {
    double paste = 0, enable = 0, key = 0, tick = 0;
    qsizetype keptInField = 0, keptInDisplay = 0;
};

Round measure(Subject& subject, const QString& text) {
    Round round;
    QLineEdit* field = subject.field();
    field->setFocus();
    settle();
    QGuiApplication::clipboard()->setText(text);
    round.paste = timed([&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); });
    round.keptInField = subject.fieldText().size();
    round.enable =
        timed([&] { QTest::mouseClick(subject.find<QPushButton>("txtEnable1"), Qt::LeftButton); });
    round.keptInDisplay = subject.displayText().size();
    field->setFocus();
    round.key = timed([&] { QTest::keyClick(field, Qt::Key_Z); });
    round.tick = timed([&] { subject.tickTap2(); });
    return round;
}

std::vector<int> sizesFrom(const char* list) {
    std::vector<int> sizes;
    for (const QString& size : QString::fromLatin1(list).split(u','))
        sizes.push_back(size.toInt());
    return sizes;
}

std::string sizeName(int kib) {
    return kib >= 1024 && kib % 1024 == 0 ? std::to_string(kib / 1024) + " MiB"
                                          : std::to_string(kib) + " KiB";
}

int runBenchmark(bool naive, int rounds, const std::vector<int>& sizes) {
    const bool emoji = QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"));
    for (const int kib : sizes) {
        const QString text = mixedText(qsizetype(kib) * 1024);
        std::vector<double> paste, enable, key, tick;
        Round last;
        for (int i = 0; i < rounds; ++i) {
            std::unique_ptr<Subject> subject;
            if (naive)
                subject = std::make_unique<NaiveSubject>();
            else
                subject = std::make_unique<PanelSubject>();
            last = measure(*subject, text);
            paste.push_back(last.paste);
            enable.push_back(last.enable);
            key.push_back(last.key);
            tick.push_back(last.tick);
        }
        std::printf("| %s | %s | %s | %.3f s | %.3f s | %.3f s | %.3f s | %lld of %lld; %lld |\n",
                    naive ? "naive panel" : "panel", emoji ? "with" : "without",
                    sizeName(kib).c_str(), median(paste) / 1000, median(enable) / 1000,
                    median(key) / 1000, median(tick) / 1000, qlonglong(last.keptInField),
                    qlonglong(text.size()), qlonglong(last.keptInDisplay));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool naive = false;
    int rounds = 3;
    std::vector<int> sizes{10, 100, 1024};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--naive") == 0)
            naive = true;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
            sizes = sizesFrom(argv[++i]);
        else {
            std::fprintf(stderr, "usage: big_text [--naive] [--rounds N] [--sizes KiB,...]\n");
            return 2;
        }
    }
    // Each as it runs: the naive panel on a plain application, the panel on its own.
    if (naive) {
        QApplication application(argc, argv);
        return runBenchmark(true, rounds, sizes);
    }
    toolkit::Application application(argc, argv);
    return runBenchmark(false, rounds, sizes);
}
