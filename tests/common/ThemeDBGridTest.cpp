/*
 * Checks how the grid reacts to mouse and keyboard and what it paints: pressed and hot titles, the
 * highlighted column, the current row marker and Enter. The grid tests build a small shown grid,
 * send events to its title header and read the state back from the grid, its signals or a grabbed
 * image. A last test covers the alignment of the edit field.
 */
#include "common/Seged.h"
#include "common/ThemeDBGrid.h"
#include "common/uEditEx.h"
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Three columns whose titles carry the field names.
struct Grid {
    // Declared before the grid so that it is destroyed after it; the grid refers to the model as
    // long as it lives.
    QStandardItemModel model{4, 3};
    TThemeDBGrid grid;
    Grid()
    {
        const char *fields[] = {"cikkszam", "nev", "ar"};
        for (int c = 0; c < 3; ++c) {
            model.setHeaderData(c, Qt::Horizontal, QString(fields[c]).toUpper());
            // The title is the field name in capitals and the exact name is kept under the user
            // role. A search for "NEV" would therefore hit the title, but must not hit the field.
            model.setHeaderData(c, Qt::Horizontal, QString(fields[c]), Qt::UserRole);
            for (int r = 0; r < 4; ++r)
                model.setItem(r, c, new QStandardItem(QString("%1-%2").arg(r).arg(c)));
        }
        grid.setModel(&model);
        grid.resize(400, 200);
        for (int c = 0; c < 3; ++c)
            grid.setColumnWidth(c, 100);
        grid.show();
        // A fatal assertion cannot be used in a constructor, so a failure here is recorded and the
        // test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Gives a point in viewport coordinates, as the events are sent to the header's viewport.
    // Column 1 starts at 100 and is 100 wide, so x is 150.
    QPoint titleCentre(int c) const
    {
        auto *h = grid.TitleHeader();
        return QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
    }
    // The last pixel that still belongs to the column: for column 0 this is 0 + 100 - 1 = 99.
    QPoint titleBorder(int c) const
    {
        auto *h = grid.TitleHeader();
        return QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) - 1, h->height() / 2);
    }
};
} // namespace

TEST(ThemeDBGrid, TitleClickIsRaisedWhetherOrNotTitlesArePressed)
{
    for (bool allow : {true, false}) {
        // A new grid for each setting, so no pressed state or click count is carried over.
        Grid g;
        g.grid.SetAllowTitleClick(allow);
        QSignalSpy clicks(&g.grid, &TThemeDBGrid::TitleClick);
        QWidget *vp = g.grid.TitleHeader()->viewport();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, g.titleCentre(1));
        // The setting governs only the pressed look: when it is off the press leaves no mark, yet
        // the release still raises the click.
        EXPECT_EQ(g.grid.TitlePressed(), allow) << allow;
        EXPECT_EQ(g.grid.PressedColumn(), allow ? 1 : -1) << allow;
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, g.titleCentre(1));
        ASSERT_EQ(clicks.count(), 1) << allow;
        EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
        EXPECT_FALSE(g.grid.TitlePressed());
        EXPECT_EQ(g.grid.PressedColumn(), -1);
    }
}

TEST(ThemeDBGrid, PressOnAColumnBorderNeverMarksATitlePressed)
{
    Grid g;
    QSignalSpy clicks(&g.grid, &TThemeDBGrid::TitleClick);
    QWidget *vp = g.grid.TitleHeader()->viewport();
    // Makes sure the point really counts as a border; otherwise the press would be an ordinary
    // title click and the checks below would say nothing about borders.
    ASSERT_TRUE(g.grid.TitleHeader()->IsOnBorder(g.titleBorder(0).x()));
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, g.titleBorder(0));
    EXPECT_FALSE(g.grid.TitlePressed());
    EXPECT_EQ(g.grid.PressedColumn(), -1);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, g.titleBorder(0));
    EXPECT_EQ(clicks.count(), 0);
}

TEST(ThemeDBGrid, HotTitleFollowsTheMouse)
{
    Grid g;
    QWidget *vp = g.grid.TitleHeader()->viewport();
    QTest::mouseMove(vp, g.titleCentre(2));
    EXPECT_EQ(g.grid.HotColumn(), 2);
    QTest::mouseMove(vp, g.titleCentre(0));
    EXPECT_EQ(g.grid.HotColumn(), 0);
    // With the pointer still over a title the next hover marks it again, so the column change is
    // checked with the pointer on the cells.
    QTest::mouseMove(g.grid.viewport(), QPoint(5, 5));
    // Makes the title hot again, so that the -1 below can only come from the call that follows.
    QTest::mouseMove(vp, g.titleCentre(0));
    g.grid.TitleHeader()->ColumnExited();
    EXPECT_EQ(g.grid.HotColumn(), -1) << "leaving a column clears the hot title";
    QTest::mouseMove(vp, g.titleCentre(1));
    QEvent leave(QEvent::Leave);
    // The leave event goes to the header itself, whereas the mouse moves went to its viewport.
    QApplication::sendEvent(g.grid.TitleHeader(), &leave);
    EXPECT_EQ(g.grid.HotColumn(), -1);
}

TEST(ThemeDBGrid, HighlightByColumnAndByFieldName)
{
    Grid g;
    const QColor window = g.grid.palette().color(QPalette::Base);
    HighlightGridColumn(&g.grid, 2);
    EXPECT_EQ(g.grid.ColumnColor(2), QColor(255, 255, 185));
    EXPECT_EQ(g.grid.ColumnColor(0), window);

    // Only one column is highlighted at a time: marking column 1 gives column 2 its normal colour
    // back.
    HighlightGridColumnByField(&g.grid, "nev");
    EXPECT_EQ(g.grid.ColumnColor(1), QColor(255, 255, 185));
    EXPECT_EQ(g.grid.ColumnColor(2), window);

    // A name that is not found still removes the earlier highlight, so afterwards no column has
    // the colour.
    HighlightGridColumnByField(&g.grid, "NEV"); // case counts: no column
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.grid.ColumnColor(c), window) << c;

    // The colour is what the cells are painted with.
    HighlightGridColumn(&g.grid, 0);
    const QImage img = g.grid.viewport()->grab().toImage();
    // The rectangle is in viewport coordinates, the same as the grabbed image. The sampled pixel
    // lies two pixels inside the cell's corner, clear of its edge.
    const QRect cell = g.grid.visualRect(g.model.index(3, 0));
    EXPECT_EQ(QColor(img.pixel(cell.left() + 2, cell.top() + 2)), QColor(255, 255, 185));
}

TEST(ThemeDBGrid, CurrentRowMarkerAndEnter)
{
    Grid g;
    g.grid.setCurrentIndex(g.model.index(2, 1));
    auto *ind = g.grid.verticalHeader();
    const QImage img = ind->viewport()->grab().toImage();
    const int top = ind->sectionViewportPosition(2);
    // Black triangle from (3, top + 3), tip at (8, top + 8).
    EXPECT_EQ(QColor(img.pixel(4, top + 8)), QColor(Qt::black));
    // The same offset is sampled in a row that is not current, to show that the black pixel is the
    // marker and not part of the header's normal drawing.
    const int other = ind->sectionViewportPosition(1);
    EXPECT_NE(QColor(img.pixel(4, other + 8)), QColor(Qt::black)) << "only the current row is marked";

    QSignalSpy activated(&g.grid, &QAbstractItemView::activated);
    QTest::keyClick(&g.grid, Qt::Key_Return);
    // Must be fatal, since the next line reads the first signal.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toModelIndex().row(), 2);
}

// The field's own setting and the alignment flags of the Qt edit must agree from the start, after
// each change and after new text has been set.
TEST(EditEx, AlignmentTakesEffectAtOnceAndSurvivesTextChanges)
{
    TEditEx e;
    EXPECT_EQ(e.Alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(e.alignment() & Qt::AlignLeft);
    e.SetAlignment(TAlignment::taRightJustify);
    e.setText("1 234");
    EXPECT_TRUE(e.alignment() & Qt::AlignRight);
    e.SetAlignment(TAlignment::taCenter);
    EXPECT_TRUE(e.alignment() & Qt::AlignHCenter);
}
