// The standard-product picker "Standardprodukter": the products of the catalogue, the
// articles of the chosen product, its information text and the numbers it asks for.
// The window only picks; the caller puts the article into the row.
#pragma once

#include <QDialog>
#include <vector>

#include "core/UserMessages.h"
#include "shapes/StdProducts.h"
#include "shell/rowtools/CanvasPictureFrame.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace koltra {

class StdProductDialog : public QDialog {
  Q_OBJECT

 public:
  // Over the compiled-in catalogue.
  explicit StdProductDialog(UserMessages& messages, QWidget* parent = nullptr);
  // Over a catalogue of the caller's, which must outlive the window.
  StdProductDialog(UserMessages& messages, const StdProductCatalogue& catalogue,
                   QWidget* parent = nullptr);

  // Shows the window modally from the first product; true on OK with an article chosen.
  // False at once when the catalogue holds no products.
  bool Pick();

  // Fills the window as Pick does, without showing it: the first product and its first
  // article selected, the number fields emptied. False when there is nothing to pick.
  bool Prepare();
  // What OK does: checks the numbers the product asks for; outside their ranges it says
  // "Kontrollera indata!" and the window stays open (false), otherwise it is accepted.
  bool TryAccept();

  // What the row takes (RowCommands::PutStdProduct).
  const StdProductCatalogue& Catalogue() const { return catalogue_; }
  const StdProduct* Product() const;  // nullptr when none is selected
  const StdArticle* Article() const;  // nullptr when none is selected
  // The numbers typed, 0 when the product does not ask for them or they are unreadable.
  int Nr1() const;
  int Nr2() const;

  QListWidget* ProductListBox() const { return products_; }
  QListWidget* ArticleList() const { return articles_; }
  QPlainTextEdit* InfoMemo() const { return info_; }
  // The selected product's picture, a schematic of its kind.
  CanvasPictureFrame* PictureFrame() const { return picture_; }
  QLabel* Nr1Label() const { return nr1_.Label; }
  QLineEdit* Nr1Edit() const { return nr1_.Edit; }
  QLabel* Nr2Label() const { return nr2_.Label; }
  QLineEdit* Nr2Edit() const { return nr2_.Edit; }
  QPushButton* OkButton() const { return ok_; }

 private:
  // One number a product may ask for: its label, "Min"/"Max" with the limits, the field.
  struct NumberField {
    QWidget* Box = nullptr;
    QLabel* Label = nullptr;
    QLabel* Min = nullptr;
    QLabel* Max = nullptr;
    QLineEdit* Edit = nullptr;
  };

  void Build();
  NumberField BuildNumberField();
  void FillProducts();
  void ShowProduct(int index);
  static void ShowNumberField(NumberField& field, bool shown, const std::string& label, int min,
                              int max);
  static int NumberIn(const QLineEdit* edit, int fallback);
  void UpdateOk();

  UserMessages& messages_;
  const StdProductCatalogue& catalogue_;
  std::vector<const StdArticle*> shownArticles_;  // the lower list's articles, in order

  QListWidget* products_ = nullptr;
  QListWidget* articles_ = nullptr;
  QPlainTextEdit* info_ = nullptr;
  CanvasPictureFrame* picture_ = nullptr;
  NumberField nr1_;
  NumberField nr2_;
  QPushButton* ok_ = nullptr;
};

}  // namespace koltra
