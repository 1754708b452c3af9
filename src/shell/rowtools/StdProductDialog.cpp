// The standard-product picker "Standardprodukter".
#include "shell/rowtools/StdProductDialog.h"
#include "shell/common/DialogButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <string>

#include "core/NumberReading.h"
#include "output/ProductPicture.h"
#include "shell/common/QtText.h"
#include "shell/rowtools/CanvasPictureFrame.h"

namespace koltra {

StdProductDialog::StdProductDialog(UserMessages& messages, QWidget* parent)
    : StdProductDialog(messages, StdProducts(), parent) {}

StdProductDialog::StdProductDialog(UserMessages& messages, const StdProductCatalogue& catalogue,
                                   QWidget* parent)
    : QDialog(parent), messages_(messages), catalogue_(catalogue) {
  setWindowTitle(QStringLiteral("Standardprodukter"));
  // Build must run before FillProducts, since FillProducts fills the product list that Build
  // creates.
  Build();
  FillProducts();
  // Said once, when the window is made; the lists then stay empty.
  if (!catalogue_.LoadError().empty()) messages_.Show(catalogue_.LoadError());
}

void StdProductDialog::Build() {
  products_ = new QListWidget(this);
  articles_ = new QListWidget(this);
  info_ = new QPlainTextEdit(this);
  info_->setReadOnly(true);
  picture_ = new CanvasPictureFrame(this);
  picture_->setFixedSize(200, 150);
  nr1_ = BuildNumberField();
  nr2_ = BuildNumberField();
  // ShowProduct uses the row only for its sign: it reads the product through Product(), which
  // takes the list's current row again.
  connect(products_, &QListWidget::currentRowChanged, this, [this](int row) { ShowProduct(row); });
  // Only the article selection decides whether OK is enabled, so it is rechecked on every change.
  connect(articles_, &QListWidget::currentRowChanged, this, [this] { UpdateOk(); });

  const OkCancelRow row = MakeOkCancelRow(this, false);
  ok_ = row.Ok;
  // OK goes through TryAccept rather than straight to accept(), so the window closes only when the
  // typed numbers pass the product's check.
  connect(ok_, &QPushButton::clicked, this, [this] { TryAccept(); });
  QHBoxLayout* buttons = row.Layout;

  auto* lists = new QVBoxLayout;
  lists->addWidget(products_, 3);
  lists->addWidget(articles_, 2);
  auto* side = new QVBoxLayout;
  side->addWidget(picture_);
  side->addWidget(info_, 1);
  side->addWidget(nr1_.Box);
  side->addWidget(nr2_.Box);
  auto* body = new QHBoxLayout;
  body->addLayout(lists, 1);
  body->addLayout(side, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(buttons);
  resize(620, 440);
}

// Puts the label across columns 0–1 with the edit in column 2, and the Min and Max captions with
// their values on the two grid rows below. The box starts hidden; ShowNumberField shows it when a
// product asks for that number.
StdProductDialog::NumberField StdProductDialog::BuildNumberField() {
  NumberField field;
  field.Box = new QWidget(this);
  field.Label = new QLabel(field.Box);
  field.Min = new QLabel(field.Box);
  field.Max = new QLabel(field.Box);
  field.Edit = new QLineEdit(field.Box);
  auto* grid = new QGridLayout(field.Box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(field.Label, 0, 0, 1, 2);
  grid->addWidget(field.Edit, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Min"), field.Box), 1, 0);
  grid->addWidget(field.Min, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Max"), field.Box), 2, 0);
  grid->addWidget(field.Max, 2, 1);
  field.Box->hide();
  return field;
}

void StdProductDialog::FillProducts() {
  products_->clear();
  for (const StdProduct& product : catalogue_.Products()) {
    products_->addItem(FromCp1252(product.Name));
  }
}

// The edits are cleared first, so neither the empty-catalogue return nor the reselection keeps
// numbers typed for an earlier product.
bool StdProductDialog::Prepare() {
  nr1_.Edit->clear();
  nr2_.Edit->clear();
  if (products_->count() == 0) {
    // With no products, -1 puts the side panel in its blank state: no picture, both number fields
    // hidden, OK disabled.
    ShowProduct(-1);
    return false;
  }
  if (products_->currentRow() == 0) {
    ShowProduct(0);  // the signal does not come when the row stays the same
  } else {
    // Changing the row emits currentRowChanged, and the connection made in Build then runs
    // ShowProduct.
    products_->setCurrentRow(0);
  }
  return true;
}

bool StdProductDialog::Pick() {
  if (!Prepare()) return false;
  products_->setFocus();
  // TryAccept calls accept() only when an article is selected, so the Article check matters only
  // if the window is accepted some other way.
  return exec() == QDialog::Accepted && Article() != nullptr;
}

bool StdProductDialog::TryAccept() {
  const StdProduct* product = Product();
  if (product == nullptr || Article() == nullptr) return false;
  // An empty or unreadable field lies outside every range.
  const int nr1 = NumberIn(nr1_.Edit, INT_MIN);
  const int nr2 = NumberIn(nr2_.Edit, INT_MIN);
  std::string message;
  // On failure CheckNumbers fills `message`, which is shown; the window stays open so the user can
  // correct the fields.
  if (!StdProductCatalogue::CheckNumbers(*product, nr1, nr2, message)) {
    messages_.Show(message);
    return false;
  }
  accept();
  return true;
}

const StdProduct* StdProductDialog::Product() const {
  const int row = products_->currentRow();
  const auto& products = catalogue_.Products();
  // currentRow() is -1 when no row is current, which gives nullptr here.
  if (row < 0 || row >= static_cast<int>(products.size())) return nullptr;
  return &products[static_cast<std::size_t>(row)];
}

const StdArticle* StdProductDialog::Article() const {
  const int row = articles_->currentRow();
  if (row < 0 || row >= static_cast<int>(shownArticles_.size())) return nullptr;
  // The pointers come from catalogue_.ArticlesOf, so the list row and shownArticles_ share one
  // index as long as both are filled together in ShowProduct.
  return shownArticles_[static_cast<std::size_t>(row)];
}

int StdProductDialog::Nr1() const {
  const StdProduct* product = Product();
  // A product that does not ask for the number reports 0 whatever the hidden edit holds.
  return product != nullptr && product->NeedNr1Info ? NumberIn(nr1_.Edit, 0) : 0;
}

int StdProductDialog::Nr2() const {
  const StdProduct* product = Product();
  return product != nullptr && product->NeedNr2Info ? NumberIn(nr2_.Edit, 0) : 0;
}

// The article list, its pointers and the info text are cleared before anything else, so a failed
// lookup never leaves the previous product's articles selectable.
void StdProductDialog::ShowProduct(int index) {
  shownArticles_.clear();
  articles_->clear();
  info_->clear();
  const StdProduct* product = Product();
  if (index < 0 || product == nullptr) {
    picture_->SetDrawing({});
    ShowNumberField(nr1_, false, {}, 0, 0);
    ShowNumberField(nr2_, false, {}, 0, 0);
    UpdateOk();
    return;
  }
  const ProductPictureKind kind = ProductPictureKindOf(product->PictIx);
  // The lambda captures only the picture kind by value, so the frame keeps no pointer into the
  // catalogue.
  picture_->SetDrawing([kind](Canvas& canvas, int width, int height) {
    DrawProductPicture(canvas, width, height, kind);
  });
  shownArticles_ = catalogue_.ArticlesOf(product->ProductNr);
  for (const StdArticle* article : shownArticles_) {
    articles_->addItem(FromCp1252(article->ArtDescription));
  }
  // Selecting the first article emits currentRowChanged on the article list, which runs UpdateOk;
  // with no articles nothing is selected and OK stays disabled.
  if (!shownArticles_.empty()) articles_->setCurrentRow(0);
  QStringList lines;
  for (const std::string& line : product->Info) lines << FromCp1252(line);
  info_->setPlainText(lines.join(QLatin1Char('\n')));
  ShowNumberField(nr1_, product->NeedNr1Info, product->Nr1Label, product->Nr1Min, product->Nr1Max);
  ShowNumberField(nr2_, product->NeedNr2Info, product->Nr2Label, product->Nr2Min, product->Nr2Max);
  // This call also covers the case where the product has no articles and no signal came.
  UpdateOk();
}

void StdProductDialog::ShowNumberField(NumberField& field, bool shown, const std::string& label,
                                       int min, int max) {
  field.Label->setText(FromCp1252(label));
  field.Min->setNum(min);
  field.Max->setNum(max);
  // Label and limits are set even when the field is hidden, so the accessors always reflect the
  // current product.
  field.Box->setVisible(shown);
}

int StdProductDialog::NumberIn(const QLineEdit* edit, int fallback) {
  // The fallback is what callers receive for empty or unreadable text: INT_MIN in TryAccept, 0 in
  // Nr1 and Nr2.
  return StrToIntDefault(edit->text().toStdString(), fallback);
}

void StdProductDialog::UpdateOk() {
  ok_->setEnabled(Article() != nullptr);
}

}  // namespace koltra
