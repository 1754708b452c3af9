// The document window's tabs: the lists of pages, user shapes and mesh pages, the page
// sum, the detail of the active row with its bar picture, and the concrete values.
#include "shell/documentwindow/DocumentWindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "output/PageSumView.h"
#include "shell/common/FieldWidths.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/RowPicture.h"

namespace koltra {

namespace {

// The lower panel's height: the head's four lines and the lists beside them.
constexpr int kTabsHeight = 190;

}  // namespace

// Builds the four tabs at the window's foot (Listor, Sidsumma, Detaljdata, Betong) and stores the
// widgets that FillPageList, FillShapeAndMeshLists, FillPageSum and FillDetail write into later,
// so it must run before any of them. Every widget is parented to the tab widget, which is returned
// for the caller to place.
QWidget* DocumentWindow::BuildTabs() {
  auto* tabs = new QTabWidget(this);
  tabs->setTabPosition(QTabWidget::South);

  pageList_ = new QListWidget(tabs);
  // List rows count from 0 and GotoPage takes a 1-based page index, so the third entry (row 2)
  // goes to page 3. A plain click is wired as well, so a single click also changes page.
  connect(pageList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { GotoPage(pageList_->row(item) + 1); });
  connect(pageList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { GotoPage(pageList_->row(item) + 1); });
  // The window's own eventFilter sees the list's events before the list handles them.
  pageList_->installEventFilter(this);
  // The schedule numbers run down two columns.
  pageList_->setFlow(QListView::TopToBottom);
  // With top-to-bottom flow, wrapping lets the numbers continue into the next column instead of
  // one long column. Adjust lays them out again whenever the list is resized.
  pageList_->setWrapping(true);
  pageList_->setResizeMode(QListView::Adjust);
  ownTypeList_ = new QListWidget(tabs);
  meshList_ = new QListWidget(tabs);
  auto* lists = new QWidget(tabs);
  auto* listsLayout = new QGridLayout(lists);
  // Each pair is a heading and its list. The loop puts the heading in row 0 and the list in row 1
  // of the same grid column.
  const std::pair<const char*, QListWidget*> listColumns[] = {
      {"Förteckningssidor ILF", pageList_}, {"Typer", ownTypeList_}, {"Nät", meshList_}};
  for (int column = 0; column < 3; ++column) {
    listsLayout->addWidget(new QLabel(QString::fromUtf8(listColumns[column].first), lists), 0,
                           column);
    listsLayout->addWidget(listColumns[column].second, 1, column);
  }
  // Only column 0 has a stretch factor, so the page list takes the spare width. The name lists
  // beside it are capped at 90 px.
  listsLayout->setColumnStretch(0, 2);
  for (QListWidget* names : {ownTypeList_, meshList_}) names->setMaximumWidth(90);
  connect(meshList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit MeshEditorRequested(meshList_->row(item)); });
  connect(ownTypeList_, &QListWidget::itemDoubleClicked, this,
          [this] { emit OwnTypeEditorRequested(); });
  tabs->addTab(lists, QStringLiteral("Listor"));

  auto* sum = new QWidget(tabs);
  auto* sumLayout = new QGridLayout(sum);
  // The table has a fixed number of rows, PageSumView::kShownRows, and six columns, matching the
  // six headings and the six cells FillPageSum writes per row.
  pageSum_ = new QTableWidget(PageSumView::kShownRows, 6, sum);
  QStringList headings;
  for (std::string_view heading : kPageSumFrameHeadings)
    headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
  pageSum_->setHorizontalHeaderLabels(headings);
  pageSum_->verticalHeader()->hide();
  pageSum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The font must be set before FitPageSum, which measures column widths and row heights with this
  // font.
  pageSum_->setFont(QFont(
      QString::fromUtf8(kPageSumGridFont.data(), static_cast<qsizetype>(kPageSumGridFont.size()))));
  FitPageSum();
  productsSum_ = new QLabel(sum);
  totalSum_ = new QLabel(sum);
  // The table spans all four grid columns, so the two label/value pairs below sit under it.
  sumLayout->addWidget(pageSum_, 0, 0, 1, 4);
  sumLayout->addWidget(
      new QLabel(QString::fromUtf8(kPageSumProductsLabel.data(),
                                   static_cast<qsizetype>(kPageSumProductsLabel.size())),
                 sum),
      1, 0);
  sumLayout->addWidget(productsSum_, 1, 1);
  sumLayout->addWidget(
      new QLabel(QString::fromUtf8(kPageSumTotalLabel.data(),
                                   static_cast<qsizetype>(kPageSumTotalLabel.size())),
                 sum),
      1, 2);
  sumLayout->addWidget(totalSum_, 1, 3);
  tabs->addTab(sum, QStringLiteral("Sidsumma"));

  auto* detail = new QWidget(tabs);
  auto* detailLayout = new QGridLayout(detail);
  // The labels line up by index with details_. The loop puts label i in column 0 and value label i
  // in column 1 of row i.
  static const char* const kDetailLabels[4] = {"Typ/Littera", "Vikt/st", "Lastbredd/-längd",
                                               "Bockningsradie"};
  for (std::size_t i = 0; i < details_.size(); ++i) {
    details_[i] = new QLabel(detail);
    detailLayout->addWidget(new QLabel(QString::fromUtf8(kDetailLabels[i]), detail),
                            static_cast<int>(i), 0);
    detailLayout->addWidget(details_[i], static_cast<int>(i), 1);
  }
  // The bar of the active row; a click opens it in the drawing window.
  rowPicture_ = new RowPicture(detail);
  rowPicture_->setMinimumSize(220, 120);
  // The picture spans the four detail rows in column 2, and the stretch gives it the spare width.
  detailLayout->addWidget(rowPicture_, 0, 2, 4, 1);
  detailLayout->setColumnStretch(2, 1);
  connect(rowPicture_, &RowPicture::Clicked, this, [this] {
    // The click is passed on only when the picture holds a drawing, together with its row and bar
    // count.
    if (rowPicture_->HasDrawing())
      emit DrawingRequested(rowPicture_->Row(), rowPicture_->BarCount());
  });
  tabs->addTab(detail, QStringLiteral("Detaljdata"));
  // Any change of tab refills the detail. Switching to Detaljdata therefore draws the picture that
  // FillDetail skips while the tab is hidden.
  connect(tabs, &QTabWidget::currentChanged, this, [this] { FillDetail(); });

  auto* concrete = new QWidget(tabs);
  auto* concreteLayout = new QGridLayout(concrete);
  fctk_ = new QSpinBox(concrete);
  // Both boxes hold tenths, as their labels say: f ctk 2–100 stands for 0.2–10, and the cover
  // factor 15–35 stands for 1.5–3.5.
  fctk_->setRange(2, 100);
  cover_ = new QSpinBox(concrete);
  cover_->setRange(15, 35);
  // The page is computed once a value is complete, not at every digit.
  fctk_->setKeyboardTracking(false);
  cover_->setKeyboardTracking(false);
  concreteLayout->addWidget(
      new QLabel(QStringLiteral("Betongens kar draghållf. f ctk x 10"), concrete), 0, 0);
  concreteLayout->addWidget(fctk_, 0, 1);
  concreteLayout->addWidget(new QLabel(QStringLiteral("Täckskiktsfaktor (c/Ø) x 10"), concrete), 1,
                            0);
  concreteLayout->addWidget(cover_, 1, 1);
  auto* note =
      new QLabel(QStringLiteral("Värdena används vid beräkning av bockningsradier enl BBK. "
                                "Kan varieras mellan förteckningssidor."),
                 concrete);
  note->setWordWrap(true);
  concreteLayout->addWidget(note, 2, 0, 1, 2);
  // While editor_.Loading is set, the boxes are being filled from a page, so their change signals
  // must not write back into it. Otherwise the pair is always sent together, whichever box
  // changed.
  const auto concreteChanged = [this] {
    if (editor_.Loading) return;
    SetConcreteValues(fctk_->value(), cover_->value());
  };
  connect(fctk_, &QSpinBox::valueChanged, this, concreteChanged);
  connect(cover_, &QSpinBox::valueChanged, this, concreteChanged);
  tabs->addTab(concrete, QStringLiteral("Betong"));
  // The minimum width keeps all four tab titles visible, with 8 px to spare.
  tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 8);
  // The panel stays at most kTabsHeight high, unless its contents' minimum height is larger, in
  // which case it is allowed that much.
  tabs->setMaximumHeight(std::max(kTabsHeight, tabs->minimumSizeHint().height()));
  return tabs;
}

// The page sum shows its six columns and five rows whole, without scrolling.
void DocumentWindow::FitPageSum() {
  // Grade, diameter, and the four figures as the frame pads them.
  constexpr int kFigure = PageSumView::kFrameFigureWidth;
  // Characters per column: 10 text characters for the grade, 3 digits for the diameter, and the
  // frame's figure width for each of the four sums.
  constexpr std::array<int, 6> kCharacters = {10, 3, kFigure, kFigure, kFigure, kFigure};
  // Each side of a cell gets the style's focus-frame margin plus one pixel. The grid line adds one
  // more. With a 2 px margin that is 2*3+1 = 7 px.
  const int side =
      pageSum_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pageSum_) + 1;
  const int margins = 2 * side + (pageSum_->showGrid() ? 1 : 0);
  int width = 0;
  for (int col = 0; col < 6; ++col) {
    const FieldChars chars = col == 0 ? FieldChars::Text : FieldChars::Digits;
    const int text =
        CharsWidth(pageSum_->font(), kCharacters[static_cast<std::size_t>(col)], chars);
    // A column is the wider of its text plus margins and its heading. For example, a 40 px text
    // (47 with margins) under a 60 px heading gets 60 px.
    const int column = std::max(text + margins, pageSum_->horizontalHeader()->sectionSizeHint(col));
    pageSum_->setColumnWidth(col, column);
    width += column;
  }
  pageSum_->verticalHeader()->setDefaultSectionSize(pageSum_->fontMetrics().height() + 4);
  pageSum_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pageSum_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * pageSum_->frameWidth();
  // The table's fixed size is the column sum and the header plus kShownRows rows, each with the
  // frame on both sides. With both scroll bars off, nothing else takes space.
  pageSum_->setFixedSize(
      width + frame,
      pageSum_->horizontalHeader()->sizeHint().height() +
          PageSumView::kShownRows * pageSum_->verticalHeader()->defaultSectionSize() + frame);
}

// Takes each page's schedule number in page order. For the current page the number comes from
// editor_.Page, the page being edited, instead of from pages_.
void DocumentWindow::FillPageList() {
  std::vector<std::string> numbers;
  numbers.reserve(static_cast<std::size_t>(pages_.PageCount()));
  for (int index = 1; index <= pages_.PageCount(); ++index)
    numbers.emplace_back(index == pages_.CurrentIndex() ? editor_.Page.FortNo.view()
                                                        : pages_.PageAt(index).FortNo.view());
  // The list is rebuilt only when the numbers differ from the last ones listed, so an unchanged
  // list keeps its scroll position.
  if (numbers != listedNumbers_) {
    pageList_->clear();
    for (const std::string& number : numbers) pageList_->addItem(FromCp1252(number));
    listedNumbers_ = std::move(numbers);
  }
  // Selects the current page's row. An index below 1 gives -1, which leaves no row selected.
  pageList_->setCurrentRow(pages_.CurrentIndex() >= 1 ? pages_.CurrentIndex() - 1 : -1);
}

// Both lists are cleared and rebuilt on every call. Own types are read 1-based, from 1 to Count().
void DocumentWindow::FillShapeAndMeshLists() {
  ownTypeList_->clear();
  for (int index = 1; index <= ownTypes_.Count(); ++index)
    ownTypeList_->addItem(FromCp1252(ownTypes_.Item(index).Name));
  meshList_->clear();
  std::vector<std::string> names;
  meshPages_.NameList(names, true);
  for (const std::string& name : names) meshList_->addItem(FromCp1252(name));
}

// Out-of-range lines (outside 0–3) give an empty string instead of touching details_.
QString DocumentWindow::DetailText(int line) const {
  return line >= 0 && line < 4 ? details_[static_cast<std::size_t>(line)]->text() : QString();
}

// The detail is filled only when the active row is between 1 and kRowsPerPage. Otherwise the
// labels keep their previous text.
void DocumentWindow::FillDetail() {
  const int row = editor_.Active.row;
  if (row < 1 || row > kRowsPerPage) return;
  const ScheduleRow& rec = editor_.Page.Row(row);
  details_[0]->setText(FromCp1252(rec.Type.view()) + QStringLiteral(" / ") +
                       FromCp1252(rec.Litt.view()));
  // The weight is rounded to hundredths before formatting, for example 3.456 → 345.6 → 346 → "3.46
  // kg".
  const double weight = std::nearbyint(rec.Weight * 100.0) / 100.0;
  details_[1]->setText(QString::number(weight, 'f', 2) + QStringLiteral(" kg"));
  details_[2]->setText(QStringLiteral("%1 / %2 mm").arg(rec.LoadWidth).arg(rec.LoadLength));
  details_[3]->setText(FromCp1252(rec.RadiusControl));
  // Drawn only while the tab is in view: it computes the row again.
  if (rowPicture_->isVisible()) rowPicture_->ShowRow(pages_, editor_.Page, row);
}

// Builds a frame-style sum of editor_.Page and writes its rows into the table. Table rows past
// view.Rows stay empty after clearContents, which keeps the headings.
void DocumentWindow::FillPageSum() {
  PageSumView view(PageSumView::Display::Frame);
  view.ShowPage(editor_.Page);
  pageSum_->clearContents();
  for (std::size_t row = 0; row < view.Rows.size(); ++row)
    for (std::size_t col = 0; col < 6; ++col)
      pageSum_->setItem(static_cast<int>(row), static_cast<int>(col),
                        new QTableWidgetItem(FromCp1252(view.Rows[row][col])));
  productsSum_->setText(FromCp1252(view.ProductsText));
  totalSum_->setText(FromCp1252(view.TotalWeightText));
  // The PageSumShown callback runs only when one is set, after the table and both sums are
  // updated.
  if (PageSumShown) PageSumShown(editor_.Page);
}

}  // namespace koltra
