// Where the page-sum window goes when no place is stored: never over the grid's cells
// while the screen has room elsewhere, and always on the screen.
#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include "shell/printing/PageSumWindow.h"

namespace koltra {
namespace {

// FreePlace returns the top-left point for a window of size `sum`, placed 4 pixels from what it
// avoids: 1204 = 1200 + 4, 704 = 700 + 4, and 400 − 4 − 380 = 16. On the laptop screen it goes
// under the grid at 120 + 450 + 4 = 574. The low grid's level, 900, is pulled up to 1000 − 220 =
// 780.
TEST(PageSumWindowPlaceTest, FindsAPlaceOutsideTheGrid) {
  const QSize sum(380, 220);
  struct Case {
    const char* what;
    QRect screen;
    QRect mainFrame;
    QRect grid;
    QPoint expected;
  };
  const Case cases[] = {
      {"room right of the main window",
       {0, 0, 1600, 1000},
       {0, 0, 1200, 800},
       {10, 120, 1100, 450},
       {1204, 120}},
      {"laptop screen: under the grid, at the main window's right",
       {0, 0, 1280, 800},
       {0, 0, 1200, 800},
       {10, 120, 1150, 450},
       {1200 - 380 - 32, 574}},
      {"no room under a tall grid: left of a main window moved right",
       {0, 0, 1280, 800},
       {400, 0, 880, 800},
       {410, 60, 860, 700},
       {400 - 4 - 380, 60}},
      {"a narrow grid in a wide main window: right of the grid",
       {0, 0, 1280, 800},
       {0, 0, 1280, 800},
       {0, 60, 700, 700},
       {704, 60}},
      {"no room anywhere: the screen's bottom right corner",
       {0, 0, 1280, 800},
       {0, 0, 1280, 800},
       {0, 40, 1280, 740},
       {1280 - 380, 800 - 220}},
      {"a grid low on the screen: level with it, but on the screen",
       {0, 0, 1600, 1000},
       {0, 300, 1200, 700},
       {10, 900, 1100, 90},
       {1204, 1000 - 220}},
  };
  for (const Case& c : cases) {
    const QPoint at = PageSumWindow::FreePlace(c.mainFrame, c.grid, sum, c.screen);
    EXPECT_EQ(at, c.expected) << c.what;
    // Besides the exact point, each case checks that the whole window lies on the screen.
    EXPECT_TRUE(c.screen.contains(QRect(at, sum))) << c.what;
  }
}

}  // namespace
}  // namespace koltra
