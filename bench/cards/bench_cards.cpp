// Scrolling 10,000 job-like cards: a QListView is scrolled page by page through all rows and each
// page is rendered into an image. Three cases, measured in the same run: cards painted on the
// model fast path (a layout model laid out once per row size, every card copying its placement),
// cards laid out one by one, and the baseline, a plain QStyledItemDelegate showing the same texts
// joined and word-wrapped with the same picture as decoration. For reference it also scrolls rows
// that paint nothing (the cost of scrolling and rendering pages alone). Cards are refilled before every
// paint, as the jobs pane does. Prints the time per painted row of each case (standard error) and
// one row with the ratio of the fast path to the baseline (standard output); the goal is 2 or less.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "BasicQtGui/tests/CardSamples/CardListView.h"
#include "BasicQtGui/tests/CardSamples/SampleCardDelegate.h"
#include "BasicQtGui/tests/CardSamples/SampleJobModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 10000;
constexpr int kRowHeight = 72;
constexpr int kRounds = 3;
constexpr double kGoal = 2.0;
const QSize kViewSize(800, 600);

// Counts the rows a delegate paints.
template <typename Delegate>
class Counting : public Delegate
{
public:
    using Delegate::Delegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++painted;
        Delegate::paint(painter, option, index);
    }

    mutable long painted = 0;
};

// The baseline: a plain item delegate with the cards' row height.
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(1, kRowHeight); }
};

// The floor: the same rows painting nothing, so what scrolling and rendering a page cost alone shows.
class EmptyDelegate : public FixedHeightDelegate
{
public:
    using FixedHeightDelegate::FixedHeightDelegate;

    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

struct Timing
{
    double microsPerRow = 0;
    long rowsPerPass = 0;
};

// Scrolls through every page, rendering each; the first pass warms up (cards are made, fonts
// cached), then the best of the timed passes counts.
template <typename Delegate>
Timing scrollThrough(QListView& view, const Counting<Delegate>& delegate)
{
    QImage page(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* scrollBar = view.verticalScrollBar();
    const auto pass = [&] {
        for (int value = 0;; value += scrollBar->pageStep()) {
            scrollBar->setValue(value);
            view.viewport()->render(&page);
            if (value >= scrollBar->maximum())
                break;
        }
    };
    pass();
    Timing timing;
    timing.microsPerRow = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const long before = delegate.painted;
        QElapsedTimer timer;
        timer.start();
        pass();
        const double micros = double(timer.nsecsElapsed()) / 1000.0;
        timing.rowsPerPass = delegate.painted - before;
        timing.microsPerRow = std::min(timing.microsPerRow, micros / double(timing.rowsPerPass));
    }
    return timing;
}

Timing cards(const SampleJobModel& model, SampleCardDelegate::Layout layout)
{
    CardListView view;
    Counting<SampleCardDelegate> delegate(&model, &view, layout, kRowHeight);
    // The baseline paints no background either.
    delegate.setCardBackground(false);
    view.setCardDelegate(&delegate);
    view.setModel(const_cast<SampleJobModel*>(&model));
    view.resize(kViewSize);
    view.show();
    return scrollThrough(view, delegate);
}

template <typename Delegate>
Timing itemDelegate(const SampleJobModel& model)
{
    QListView view;
    Counting<Delegate> delegate;
    view.setItemDelegate(&delegate);
    view.setWordWrap(true);
    view.setUniformItemSizes(true);
    view.setIconSize(QSize(60, 60));
    view.setModel(const_cast<SampleJobModel*>(&model));
    view.resize(kViewSize);
    view.show();
    return scrollThrough(view, delegate);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    const SampleJobModel model(kRows);
    const Timing fastPath = cards(model, SampleCardDelegate::Layout::ModelFastPath);
    const Timing oneByOne = cards(model, SampleCardDelegate::Layout::OneByOne);
    const Timing plain = itemDelegate<FixedHeightDelegate>(model);
    const Timing floor = itemDelegate<EmptyDelegate>(model);

    std::fprintf(stderr,
        "time per painted row: fast path %.1f us, one by one %.1f us, baseline %.1f us "
        "(%ld rows painted per pass over %d rows, best of %d passes)\n",
        fastPath.microsPerRow, oneByOne.microsPerRow, plain.microsPerRow, fastPath.rowsPerPass, kRows, kRounds);
    std::fprintf(stderr, "one by one against the baseline: ratio %.2f (for reference)\n",
        oneByOne.microsPerRow / plain.microsPerRow);
    std::fprintf(stderr,
        "rows that paint nothing: %.1f us; above that: fast path %.1f us, one by one %.1f us, baseline %.1f us "
        "(ratio %.2f)\n",
        floor.microsPerRow, fastPath.microsPerRow - floor.microsPerRow, oneByOne.microsPerRow - floor.microsPerRow,
        plain.microsPerRow - floor.microsPerRow,
        (fastPath.microsPerRow - floor.microsPerRow) / (plain.microsPerRow - floor.microsPerRow));
    const double ratio = fastPath.microsPerRow / plain.microsPerRow;
    std::printf("bench/cards fastpath_vs_itemdelegate ratio=%.2f goal<=%.0f %s\n", ratio, kGoal, ratio <= kGoal ? "met" : "NOT met");
    return 0;
}
