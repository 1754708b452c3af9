// The standard-product catalogue (tables T_STDPROD and T_STDART) as plain records, with
// the lookups of the product picker and the article search of the weight summaries.
// Texts of the catalogue are Windows-1252 bytes, as they go into rows; messages are UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace koltra {

class TextTable;

// One product of T_STDPROD.
struct StdProduct {
  int CountryCode = 0;
  int ProductNr = 0;
  std::string Name;
  std::string Description;
  std::string StSort;             // steel grade; empty for plastic, concrete and wire
  std::vector<std::string> Info;  // the lines of the information text
  bool NeedNr1Info = false;
  std::string Nr1Label;
  int Nr1Min = 0;
  int Nr1Max = 0;
  bool NeedNr2Info = false;
  std::string Nr2Label;
  int Nr2Min = 0;
  int Nr2Max = 0;
  std::string Link;
  int PictIx = 20;  // picture "JPEG" + number; 20 when the table leaves it out
};

// One article of T_STDART.
struct StdArticle {
  int ProductNr = 0;
  std::string ArticleNr;
  std::string ArticleLev;      // the supplier's article number
  std::string ArtDescription;  // at most 25 characters
  double Weight = 0.0;         // kg per unit
  double Dimension = 0.0;      // mm
};

class StdProductCatalogue {
 public:
  // Products from this number on hold the fittings and couplers the summaries search.
  static constexpr int kFirstFittingProduct = 90;
  // The product whose articles are the couplers of code "R11".
  static constexpr int kCouplerProduct = 135;

  // Reads both tables from their lines (format of TextTable). On failure the catalogue
  // is left empty and LoadError() tells why.
  bool Load(const std::vector<std::string>& productLines,
            const std::vector<std::string>& articleLines);
  // The same from the compiled-in tables.
  bool LoadBuiltIn();
  bool Loaded() const { return loaded_; }
  // "Lyckades ej ta fram lista över standardprodukter!" when loading failed, else empty.
  const std::string& LoadError() const { return loadError_; }

  // Products and articles in table order.
  const std::vector<StdProduct>& Products() const { return products_; }
  const std::vector<StdArticle>& Articles() const { return articles_; }
  // nullptr when no product has that number.
  const StdProduct* Product(int productNr) const;
  std::vector<const StdArticle*> ArticlesOf(int productNr) const;

  // The text a picked article leaves in the row: Artdescription + " " + Description + "   ".
  std::string ArticleText(const StdArticle& article) const;
  std::string ProductGrade(int productNr) const;
  // The article's dimension as the Dim field takes it ("12", "1.2").
  static std::string ArticleDiameter(const StdArticle& article);
  static double ArticleWeight(const StdArticle& article) { return article.Weight; }
  // Nr1label + " = " + nr1 when the product asks for a first number, else empty.
  static std::string ExtraText(const StdProduct& product, int nr1);
  // The OK check of the picker: each number the product asks for must lie within its
  // range, else false with "Kontrollera indata!".
  static bool CheckNumbers(const StdProduct& product, int nr1, int nr2, std::string& message);

  // The article the summaries count for a fitting or coupler: `text` is the key typed in
  // the row (an end fitting "HA", a coupler code "R11", ...), `diameter` the diameter key.
  // Gives the article's description and weight per piece; false, with an empty text and
  // weight 0, when nothing matches.
  bool FindArticle(std::string_view diameter, std::string_view text, std::string& articleText,
                   double& weight) const;

 private:
  // Takes the records of both tables, replacing what was loaded before.
  bool ReadTables(TextTable& products, TextTable& articles);
  // Leaves the catalogue empty with the load error; answers false.
  bool Fail();
  bool FindCoupler(std::string_view diameter, std::string_view text, std::string& articleText,
                   double& weight) const;
  bool FindFitting(std::string_view diameter, std::string_view text, std::string& articleText,
                   double& weight) const;
  void IndexFittings();

  std::vector<StdProduct> products_;
  std::vector<StdArticle> articles_;
  // Articles of products 90 and up in ascending product order, each with its description
  // stripped of blanks and upper-cased, as the fitting search compares them.
  struct SearchEntry {
    std::size_t ArticleIndex;  // into articles_
    std::string Key;
  };
  std::vector<SearchEntry> fittings_;
  bool loaded_ = false;
  std::string loadError_;
};

// The process-wide catalogue, loaded from the compiled-in tables on first use.
const StdProductCatalogue& StdProducts();

}  // namespace koltra
